#include "automation/metered_dispatch.h"

namespace cabledraw::automation {

MeteredDispatch::MeteredDispatch(DispatchPtr inner, std::string application, std::shared_ptr<CallMeter> meter)
    : DecoratedDispatch(std::move(inner)), application_(std::move(application)), meter_(std::move(meter)) {}

void MeteredDispatch::beforeCall(std::string_view member, InvokeKind, std::span<const Variant>,
                                 std::span<const NamedArgument>) {
    meter_->beforeCall(application_, member);
}

DispatchPtr MeteredDispatch::decorate(DispatchPtr object) const {
    return std::make_shared<MeteredDispatch>(std::move(object), application_, meter_);
}

}  // namespace cabledraw::automation
