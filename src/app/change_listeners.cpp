#include "app/change_listeners.h"

#include <algorithm>
#include <utility>

namespace cabledraw::app {

ChangeListeners::Subscription::Subscription(Subscription&& other) noexcept
    : owner_(std::exchange(other.owner_, nullptr)), id_(other.id_) {}

ChangeListeners::Subscription& ChangeListeners::Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        if (owner_) owner_->remove(id_);
        owner_ = std::exchange(other.owner_, nullptr);
        id_ = other.id_;
    }
    return *this;
}

ChangeListeners::Subscription::~Subscription() {
    if (owner_) owner_->remove(id_);
}

ChangeListeners::Subscription ChangeListeners::add(Listener listener) {
    const std::uint64_t id = nextId_++;
    entries_.push_back({id, std::make_unique<Listener>(std::move(listener)), true});
    return Subscription(*this, id);
}

void ChangeListeners::notify(std::string_view control) {
    // Entries are only marked while listeners run: erasing one would
    // destroy a listener in the middle of its call.
    struct Notifying {
        ChangeListeners& self;
        explicit Notifying(ChangeListeners& s) : self(s) { ++self.notifying_; }
        ~Notifying() {
            if (--self.notifying_ == 0)
                std::erase_if(self.entries_, [](const Entry& entry) { return !entry.live; });
        }
    } notifying(*this);
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!entries_[i].live) continue;
        Listener& listener = *entries_[i].listener;
        listener(control);
    }
}

void ChangeListeners::remove(std::uint64_t id) {
    const auto found = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
    if (found == entries_.end()) return;
    if (notifying_ > 0)
        found->live = false;
    else
        entries_.erase(found);
}

}  // namespace cabledraw::app
