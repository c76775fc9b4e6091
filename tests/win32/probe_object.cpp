#include "win32/probe_object.h"

#include "automation/automation_error.h"

namespace cabledraw::win32::testing {

using automation::AutomationError;
using automation::Variant;

namespace {

Variant asArrived(const Variant& argument) {
    return argument.type() == Variant::Type::Reference ? Variant::reference(argument.referenced()) : argument;
}

void fillReferences(std::span<const Variant> args, std::span<const automation::NamedArgument> named,
                    const Variant& value) {
    for (const auto& argument : args)
        if (argument.type() == Variant::Type::Reference) argument.referenced() = value;
    for (const auto& argument : named)
        if (argument.value.type() == Variant::Type::Reference) argument.value.referenced() = value;
}

}  // namespace

Variant ProbeObject::invoke(std::string_view member, automation::InvokeKind kind, std::span<const Variant> args,
                            std::span<const automation::NamedArgument> named) {
    ReceivedCall call{std::string(member), kind, {}, {}};
    for (const auto& argument : args) call.args.push_back(asArrived(argument));
    for (const auto& argument : named) call.named.push_back({argument.name, asArrived(argument.value)});
    received.push_back(std::move(call));
    const bool put = kind == automation::InvokeKind::PropertyPut;
    if (member == "Echo") return args.empty() ? Variant() : args.front();
    if (member == "Child") {
        if (!child_) child_ = std::make_shared<ProbeObject>(name_ + ".child");
        return Variant(automation::DispatchPtr(child_));
    }
    if (member == "IsChild") return Variant(!args.empty() && args[0].asObject() == child_);
    if (member == "Name") return Variant(name_);
    if (member == "Value") {
        if (put) value_ = args.back();
        return put ? Variant() : value_;
    }
    if (member == "Item") {
        const std::string key = args.front().describe();
        if (put) items_[key] = args.back();
        return put ? Variant() : items_[key];
    }
    if (member == "Fail") throw AutomationError(kProbeFailure, "Probe", kProbeFailureText);
    if (member == "Flaky" || member == "Fill") {
        if (member == "Fill") fillReferences(args, named, args.back());
        ++flakyAttempts;
        if (flakyFailures > 0) {
            --flakyFailures;
            throw AutomationError(flakyCode, "Probe", "not now");
        }
        return member == "Flaky" ? Variant("done") : Variant();
    }
    throw AutomationError(automation::hresult::kUnknownName, "Probe", "no member " + std::string(member));
}

}  // namespace cabledraw::win32::testing
