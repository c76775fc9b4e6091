#pragma once
// Who hears of a control's change, each for as long as its subscription
// lives. A view that goes away takes its listener with it, so the model
// may outlive every view.

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace cabledraw::app {

class ChangeListeners {
public:
    using Listener = std::function<void(std::string_view control)>;

    // Keeps its listener called until it dies or is moved from. It must not
    // outlive the listeners it came from.
    class Subscription {
    public:
        Subscription() = default;
        Subscription(Subscription&& other) noexcept;
        Subscription& operator=(Subscription&& other) noexcept;
        ~Subscription();

    private:
        friend class ChangeListeners;
        Subscription(ChangeListeners& owner, std::uint64_t id) : owner_(&owner), id_(id) {}

        ChangeListeners* owner_ = nullptr;
        std::uint64_t id_ = 0;
    };

    ChangeListeners() = default;
    // A copy starts with no listeners: a subscription is to the one it was
    // made on.
    ChangeListeners(const ChangeListeners&) {}
    ChangeListeners& operator=(const ChangeListeners&) { return *this; }

    [[nodiscard]] Subscription add(Listener listener);
    // Calls every listener subscribed when it starts, in the order they
    // came, but none whose subscription has died meanwhile (a listener may
    // end subscriptions, its own too).
    void notify(std::string_view control);

private:
    struct Entry {
        std::uint64_t id;
        std::unique_ptr<Listener> listener;  // stays put while it runs
        bool live;
    };

    void remove(std::uint64_t id);

    std::vector<Entry> entries_;
    std::uint64_t nextId_ = 1;
    int notifying_ = 0;
};

}  // namespace cabledraw::app
