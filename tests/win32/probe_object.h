#pragma once
// A tiny object model for driving the COM path: it keeps what each invoke
// delivered, echoes values, hands out a child object, keeps properties,
// and fails on request.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "automation/dispatch.h"

namespace cabledraw::win32::testing {

struct ReceivedCall {
    std::string member;
    automation::InvokeKind kind{};
    std::vector<automation::Variant> args;
    std::vector<automation::NamedArgument> named;
};

// Members: Echo(value) returns its argument; Child (get) the same child
// object every time; IsChild(object) whether the argument is that child;
// Value (get, put) and Item(key) (get, put) properties; Fail raises an
// application error; Flaky fails `flakyFailures` times with `flakyCode`,
// then returns "done"; Fill(..., value) puts its last positional argument
// into every reference among the others and the named ones, then fails as
// Flaky does. Any other member fails as unknown. A reference is kept in
// `received` with its slot as it arrived.
class ProbeObject final : public automation::Dispatch, public std::enable_shared_from_this<ProbeObject> {
public:
    explicit ProbeObject(std::string name) : name_(std::move(name)) {}

    automation::Variant invoke(std::string_view member, automation::InvokeKind kind,
                               std::span<const automation::Variant> args,
                               std::span<const automation::NamedArgument> named) override;

    std::vector<ReceivedCall> received;
    int flakyFailures = 0;
    std::int32_t flakyCode = 0;
    int flakyAttempts = 0;

private:
    std::string name_;
    std::shared_ptr<ProbeObject> child_;
    automation::Variant value_;
    std::map<std::string, automation::Variant> items_;
};

// The application error Fail raises.
inline constexpr std::int32_t kProbeFailure = static_cast<std::int32_t>(0x800A03EC);
inline constexpr const char* kProbeFailureText = "Метод Fail объекта Probe завершён неудачно";

}  // namespace cabledraw::win32::testing
