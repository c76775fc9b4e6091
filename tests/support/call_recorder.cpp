#include "support/call_recorder.h"

#include <utility>

#include "automation/decorated_dispatch.h"

namespace cabledraw::testing {

namespace {

using automation::DispatchPtr;
using automation::InvokeKind;
using automation::NamedArgument;
using automation::Variant;

std::string described(const Variant& value) {
    return value.type() == Variant::Type::Object ? "object" : value.describe();
}

class RecordingDispatch final : public automation::DecoratedDispatch {
public:
    RecordingDispatch(DispatchPtr inner, std::shared_ptr<CallRecorder> recorder)
        : DecoratedDispatch(std::move(inner)), recorder_(std::move(recorder)) {}

protected:
    void beforeCall(std::string_view member, InvokeKind kind, std::span<const Variant> args,
                    std::span<const NamedArgument> named) override {
        if (recorder_->beforeCall) recorder_->beforeCall(recorder_->calls.size());
        std::string entry = kind == InvokeKind::Method ? "call " : kind == InvokeKind::PropertyGet ? "get " : "put ";
        entry += std::string(member) + "(";
        bool first = true;
        for (const Variant& a : args) entry += (std::exchange(first, false) ? "" : ", ") + described(a);
        for (const NamedArgument& n : named)
            entry += (std::exchange(first, false) ? "" : ", ") + n.name + ":=" + described(n.value);
        recorder_->calls.push_back(entry + ")");
    }

    DispatchPtr decorate(DispatchPtr object) const override {
        return std::make_shared<RecordingDispatch>(std::move(object), recorder_);
    }

private:
    std::shared_ptr<CallRecorder> recorder_;
};

}  // namespace

DispatchPtr recorded(DispatchPtr inner, std::shared_ptr<CallRecorder> recorder) {
    return std::make_shared<RecordingDispatch>(std::move(inner), std::move(recorder));
}

}  // namespace cabledraw::testing
