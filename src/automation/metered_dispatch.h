#pragma once
// A Dispatch that passes every invoke through a CallMeter before handing it
// to the real object. Objects it returns are metered the same way, and
// metered objects passed as arguments (in lists and by reference too) are
// unwrapped, so the application only ever sees its own objects.

#include <memory>
#include <string>

#include "automation/call_meter.h"
#include "automation/dispatch.h"

namespace cabledraw::automation {

class MeteredDispatch final : public Dispatch {
public:
    MeteredDispatch(DispatchPtr inner, std::string application, std::shared_ptr<CallMeter> meter);

    Variant invoke(std::string_view member, InvokeKind kind, std::span<const Variant> args,
                   std::span<const NamedArgument> named) override;

    const DispatchPtr& inner() const { return inner_; }

private:
    Variant wrap(const Variant& result) const;

    DispatchPtr inner_;
    std::string application_;
    std::shared_ptr<CallMeter> meter_;
};

// The application's own object behind a possibly metered one.
Variant unwrapMetered(const Variant& value);

}  // namespace cabledraw::automation
