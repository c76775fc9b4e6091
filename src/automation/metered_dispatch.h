#pragma once
// A Dispatch that passes every invoke through a CallMeter before handing it
// to the real object; objects it returns are metered the same way.

#include <memory>
#include <string>

#include "automation/call_meter.h"
#include "automation/decorated_dispatch.h"

namespace cabledraw::automation {

class MeteredDispatch final : public DecoratedDispatch {
public:
    MeteredDispatch(DispatchPtr inner, std::string application, std::shared_ptr<CallMeter> meter);

protected:
    void beforeCall(std::string_view member, InvokeKind kind, std::span<const Variant> args,
                    std::span<const NamedArgument> named) override;
    DispatchPtr decorate(DispatchPtr object) const override;

private:
    std::string application_;
    std::shared_ptr<CallMeter> meter_;
};

}  // namespace cabledraw::automation
