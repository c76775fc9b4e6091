#pragma once
// An application that answers one member differently from the simulated
// one behind it, to see a check tell the difference. Each object knows the
// chain that reached it ("Rows(8:10)"), so one rule picks one call.

#include <functional>
#include <optional>
#include <string>

#include "automation/decorated_dispatch.h"

namespace cabledraw::office_check::testing {

struct CallSeen {
    const std::string& chain;  // how the object was reached: "Rows(8:10)", "ActiveWindow.Selection.Item"
    std::string_view member;
    automation::InvokeKind kind;
    std::span<const automation::Variant> args;
};

// The answer to give instead of the application's, or nothing to hand the
// call on. May throw to refuse the call.
using AnswerRule = std::function<std::optional<automation::Variant>(const CallSeen&)>;

class AnswerOverride final : public automation::DecoratedDispatch {
public:
    AnswerOverride(automation::DispatchPtr inner, AnswerRule rule, std::string chain = {})
        : DecoratedDispatch(std::move(inner)), rule_(std::move(rule)), chain_(std::move(chain)) {}

    automation::Variant invoke(std::string_view member, automation::InvokeKind kind,
                               std::span<const automation::Variant> args,
                               std::span<const automation::NamedArgument> named) override {
        if (auto answer = rule_(CallSeen{chain_, member, kind, args})) return *answer;
        lastCall_ = std::string(member);
        if (!args.empty() && args[0].type() == automation::Variant::Type::Text) lastCall_ += "(" + args[0].asText() + ")";
        return DecoratedDispatch::invoke(member, kind, args, named);
    }

private:
    void beforeCall(std::string_view, automation::InvokeKind, std::span<const automation::Variant>,
                    std::span<const automation::NamedArgument>) override {}
    automation::DispatchPtr decorate(automation::DispatchPtr object) const override {
        return std::make_shared<AnswerOverride>(std::move(object), rule_, chain_.empty() ? lastCall_ : chain_ + "." + lastCall_);
    }

    AnswerRule rule_;
    std::string chain_;
    std::string lastCall_;
};

}  // namespace cabledraw::office_check::testing
