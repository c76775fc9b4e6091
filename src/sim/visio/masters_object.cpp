#include "automation/automation_error.h"
#include "sim/visio/arguments.h"
#include "sim/visio/visio_errors.h"
#include "sim/visio/visio_objects.h"

namespace cabledraw::sim::visio {

using automation::DispatchPtr;
using automation::Variant;

namespace {

class MasterObject final : public TableDispatch<MasterObject> {
public:
    explicit MasterObject(std::shared_ptr<const Master> master) : master_(std::move(master)) {}

    const std::shared_ptr<const Master>& master() const { return master_; }

    static MemberTable<MasterObject> members() {
        return {"Master", bindingErrors(), {
            {"Name", {}, &MasterObject::name},
            {"NameU", {}, &MasterObject::name},
        }};
    }

private:
    Variant name(const Call&) { return master_->name; }

    std::shared_ptr<const Master> master_;
};

class MastersObject final : public TableDispatch<MastersObject> {
public:
    MastersObject(VisioContextPtr context, std::shared_ptr<Document> stencil)
        : context_(std::move(context)), stencil_(std::move(stencil)) {}

    static MemberTable<MastersObject> members() {
        return {"Masters", bindingErrors(), {
            {"Count", {}, &MastersObject::count},
            {"Item", {"NameUOrIndex"}, &MastersObject::item, nullptr, 1},
            {"ItemU", {"NameUOrIndex"}, &MastersObject::item, nullptr, 1},
            {"Application", {}, &MastersObject::application},
        }};
    }

private:
    Variant count(const Call&) { return static_cast<std::int32_t>(stencil_->masters.size()); }
    Variant item(const Call& call) { return DispatchPtr(std::make_shared<MasterObject>(find(call.args[0]))); }
    Variant application(const Call&) { return makeApplication(context_); }

    std::shared_ptr<const Master> find(const Variant& key) const {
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

    VisioContextPtr context_;
    std::shared_ptr<Document> stencil_;
};

}  // namespace

DispatchPtr makeMasters(VisioContextPtr context, std::shared_ptr<Document> stencil) {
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
