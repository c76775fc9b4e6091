#include "call_log.h"

#include <utility>

#include "automation/decorated_dispatch.h"

namespace cabledraw::excel::testing {

namespace {

using automation::DispatchPtr;
using automation::InvokeKind;
using automation::NamedArgument;
using automation::Variant;

std::string described(const Variant& value) {
    return value.type() == Variant::Type::Object ? "object" : value.describe();
}

class LoggedDispatch final : public automation::DecoratedDispatch {
public:
    LoggedDispatch(DispatchPtr inner, std::shared_ptr<CallLog> log)
        : DecoratedDispatch(std::move(inner)), log_(std::move(log)) {}

protected:
    void beforeCall(std::string_view member, InvokeKind kind, std::span<const Variant> args,
                    std::span<const NamedArgument> named) override {
        if (log_->beforeCall) log_->beforeCall(log_->calls.size());
        std::string entry = kind == InvokeKind::Method ? "call " : kind == InvokeKind::PropertyGet ? "get " : "put ";
        entry += std::string(member) + "(";
        bool first = true;
        for (const Variant& a : args) entry += (std::exchange(first, false) ? "" : ", ") + described(a);
        for (const NamedArgument& n : named)
            entry += (std::exchange(first, false) ? "" : ", ") + n.name + ":=" + described(n.value);
        log_->calls.push_back(entry + ")");
    }

    DispatchPtr decorate(DispatchPtr object) const override {
        return std::make_shared<LoggedDispatch>(std::move(object), log_);
    }

private:
    std::shared_ptr<CallLog> log_;
};

}  // namespace

DispatchPtr logged(DispatchPtr inner, std::shared_ptr<CallLog> log) {
    return std::make_shared<LoggedDispatch>(std::move(inner), std::move(log));
}

}  // namespace cabledraw::excel::testing
