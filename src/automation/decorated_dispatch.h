#pragma once
// A Dispatch standing in front of an application's object, to watch each
// invoke before handing it on. Objects it returns stand behind the same
// kind of decorator, and decorated objects passed as arguments (inside
// lists and by reference too) are unwrapped, so the application only ever
// sees its own objects; what it writes into a reference comes back
// decorated.

#include <span>
#include <string_view>

#include "automation/dispatch.h"

namespace cabledraw::automation {

class DecoratedDispatch : public Dispatch {
public:
    explicit DecoratedDispatch(DispatchPtr inner);

    Variant invoke(std::string_view member, InvokeKind kind, std::span<const Variant> args,
                   std::span<const NamedArgument> named) override;

    const DispatchPtr& inner() const { return inner_; }

protected:
    // Runs first, with the arguments as the caller gave them; may throw to
    // refuse the call.
    virtual void beforeCall(std::string_view member, InvokeKind kind, std::span<const Variant> args,
                            std::span<const NamedArgument> named) = 0;
    // The same decorator in front of an object the application returned.
    virtual DispatchPtr decorate(DispatchPtr object) const = 0;

private:
    Variant decorated(const Variant& value) const;

    DispatchPtr inner_;
};

// The object behind one decorator, wherever one stands in `value`.
Variant undecorated(const Variant& value);

}  // namespace cabledraw::automation
