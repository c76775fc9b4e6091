#include "delayed_dispatch.h"

#include <memory>
#include <thread>

namespace cabledraw::bench {

namespace {

using automation::DispatchPtr;
using automation::NamedArgument;
using automation::Variant;

class DelayedDispatch final : public automation::DecoratedDispatch {
public:
    DelayedDispatch(DispatchPtr inner, std::chrono::microseconds perCall)
        : DecoratedDispatch(std::move(inner)), perCall_(perCall) {}

protected:
    void beforeCall(std::string_view, automation::InvokeKind, std::span<const Variant>,
                    std::span<const NamedArgument>) override {
        std::this_thread::sleep_for(perCall_);
    }
    DispatchPtr decorate(DispatchPtr object) const override {
        return std::make_shared<DelayedDispatch>(std::move(object), perCall_);
    }

private:
    std::chrono::microseconds perCall_;
};

}  // namespace

DispatchPtr delayed(DispatchPtr inner, std::chrono::microseconds perCall) {
    if (perCall.count() == 0) return inner;
    return std::make_shared<DelayedDispatch>(std::move(inner), perCall);
}

}  // namespace cabledraw::bench
