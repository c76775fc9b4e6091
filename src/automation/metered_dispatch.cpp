#include "automation/metered_dispatch.h"

#include <utility>
#include <vector>

namespace cabledraw::automation {

namespace {

// Applies `change` to every object in `value`, inside lists and blocks too.
template <class Change>
Variant mapObjects(const Variant& value, const Change& change) {
    if (value.type() == Variant::Type::Object) return change(value.asObject());
    if (value.type() != Variant::Type::Array) return value;
    VariantArray array = value.asArray();
    for (auto& item : array.items) item = mapObjects(item, change);
    return Variant(std::move(array));
}

// An argument as the application must see it: its own objects, and for a
// reference a slot of its own, copied back once the call has succeeded.
struct PlainArgument {
    Variant caller;
    Variant plain;
};

}  // namespace

MeteredDispatch::MeteredDispatch(DispatchPtr inner, std::string application, std::shared_ptr<CallMeter> meter)
    : inner_(std::move(inner)), application_(std::move(application)), meter_(std::move(meter)) {}

Variant unwrapMetered(const Variant& value) {
    return mapObjects(value, [](const DispatchPtr& object) {
        if (auto* metered = dynamic_cast<MeteredDispatch*>(object.get())) return Variant(metered->inner());
        return Variant(object);
    });
}

Variant MeteredDispatch::invoke(std::string_view member, InvokeKind kind, std::span<const Variant> args,
                                std::span<const NamedArgument> named) {
    meter_->beforeCall(application_, member);
    std::vector<PlainArgument> references;
    const auto plainOf = [&](const Variant& argument) {
        if (argument.type() != Variant::Type::Reference) return unwrapMetered(argument);
        references.push_back({argument, Variant::reference(unwrapMetered(argument.referenced()))});
        return references.back().plain;
    };
    std::vector<Variant> plainArgs;
    plainArgs.reserve(args.size());
    for (const auto& a : args) plainArgs.push_back(plainOf(a));
    std::vector<NamedArgument> plainNamed;
    plainNamed.reserve(named.size());
    for (const auto& n : named) plainNamed.push_back({n.name, plainOf(n.value)});
    Variant result = wrap(inner_->invoke(member, kind, plainArgs, plainNamed));
    for (auto& reference : references) reference.caller.referenced() = wrap(reference.plain.referenced());
    return result;
}

Variant MeteredDispatch::wrap(const Variant& result) const {
    return mapObjects(result, [this](const DispatchPtr& object) {
        if (!object) return Variant(object);
        return Variant(DispatchPtr(std::make_shared<MeteredDispatch>(object, application_, meter_)));
    });
}

}  // namespace cabledraw::automation
