#include "automation/decorated_dispatch.h"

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

// A reference argument gets a slot of its own for the application, copied
// back into the caller's once the call has succeeded.
struct ReferencePair {
    Variant caller;
    Variant inner;
};

}  // namespace

DecoratedDispatch::DecoratedDispatch(DispatchPtr inner) : inner_(std::move(inner)) {}

Variant undecorated(const Variant& value) {
    return mapObjects(value, [](const DispatchPtr& object) {
        if (auto* decorated = dynamic_cast<DecoratedDispatch*>(object.get())) return Variant(decorated->inner());
        return Variant(object);
    });
}

Variant DecoratedDispatch::decorated(const Variant& value) const {
    return mapObjects(value, [this](const DispatchPtr& object) {
        return object ? Variant(decorate(object)) : Variant(object);
    });
}

Variant DecoratedDispatch::invoke(std::string_view member, InvokeKind kind, std::span<const Variant> args,
                                  std::span<const NamedArgument> named) {
    beforeCall(member, kind, args, named);
    std::vector<ReferencePair> references;
    const auto plain = [&](const Variant& argument) {
        if (argument.type() != Variant::Type::Reference) return undecorated(argument);
        references.push_back({argument, Variant::reference(undecorated(argument.referenced()))});
        return references.back().inner;
    };
    std::vector<Variant> plainArgs;
    plainArgs.reserve(args.size());
    for (const auto& argument : args) plainArgs.push_back(plain(argument));
    std::vector<NamedArgument> plainNamed;
    plainNamed.reserve(named.size());
    for (const auto& argument : named) plainNamed.push_back({argument.name, plain(argument.value)});

    Variant result = decorated(inner_->invoke(member, kind, plainArgs, plainNamed));
    for (auto& reference : references) reference.caller.referenced() = decorated(reference.inner.referenced());
    return result;
}

}  // namespace cabledraw::automation
