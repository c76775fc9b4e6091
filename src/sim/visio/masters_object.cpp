#include "automation/automation_error.h"
#include "sim/visio/member_call.h"
#include "sim/visio/visio_objects.h"

namespace cabledraw::sim::visio {

using automation::DispatchPtr;
using automation::InvokeKind;
using automation::NamedArgument;
using automation::Variant;

namespace {

class MasterObject final : public automation::Dispatch {
public:
    explicit MasterObject(std::shared_ptr<const Master> master) : master_(std::move(master)) {}

    const std::shared_ptr<const Master>& master() const { return master_; }

    Variant invoke(std::string_view member, InvokeKind kind, std::span<const Variant> args,
                   std::span<const NamedArgument>) override {
        const MemberCall call{member, kind, args};
        if (call.reads("Name") || call.reads("NameU")) return master_->name;
        unknownMember("Master", call);
    }

private:
    std::shared_ptr<const Master> master_;
};

class MastersObject final : public automation::Dispatch {
public:
    MastersObject(ContextPtr context, std::shared_ptr<Document> stencil)
        : context_(std::move(context)), stencil_(std::move(stencil)) {}

    Variant invoke(std::string_view member, InvokeKind kind, std::span<const Variant> args,
                   std::span<const NamedArgument>) override {
        const MemberCall call{member, kind, args};
        if (call.reads("Count")) return static_cast<std::int32_t>(stencil_->masters.size());
        if (call.reads("Item") || call.reads("ItemU")) {
            call.expectArgs(1, 1);
            return DispatchPtr(std::make_shared<MasterObject>(item(args[0])));
        }
        if (call.reads("Application")) return makeApplication(context_);
        unknownMember("Masters", call);
    }

private:
    std::shared_ptr<const Master> item(const Variant& key) const {
        const auto& masters = stencil_->masters;
        if (key.type() == Variant::Type::Text) {
            if (auto master = stencil_->findMaster(key.asText())) return master;
            refuse("Object name not found: the document \"" + stencil_->name + "\" has no master \"" + key.asText() +
                   "\".");
        }
        const long index = wholeArgument(key, "the index of a master");
        if (index < 1 || static_cast<size_t>(index) > masters.size())
            refuse("Invalid master index " + std::to_string(index) + ": the document \"" + stencil_->name + "\" has " +
                   std::to_string(masters.size()) + " master(s).");
        return masters[static_cast<size_t>(index) - 1];
    }

    ContextPtr context_;
    std::shared_ptr<Document> stencil_;
};

}  // namespace

DispatchPtr makeMasters(ContextPtr context, std::shared_ptr<Document> stencil) {
    return std::make_shared<MastersObject>(std::move(context), std::move(stencil));
}

std::shared_ptr<const Master> masterArgument(const Variant& value) {
    const auto* master =
        value.type() == Variant::Type::Object ? dynamic_cast<const MasterObject*>(value.asObject().get()) : nullptr;
    if (!master)
        throw automation::AutomationError(automation::hresult::kTypeMismatch, "Visio",
                                          "Type mismatch: a master expected, got " + value.describe() + ".");
    return master->master();
}

}  // namespace cabledraw::sim::visio
