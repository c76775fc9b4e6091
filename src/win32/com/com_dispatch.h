#pragma once
// automation::Dispatch over a real IDispatch: every invoke is one
// GetIDsOfNames (the first time a member is used on this object, cached
// after) and one Invoke, made with the US English locale so that formula
// and R1C1 texts mean the same on every language version of the
// application.

#include <windows.h>
#include <oaidl.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "automation/dispatch.h"
#include "win32/com/com_ptr.h"
#include "win32/com/retry_policy.h"
#include "win32/com/variant_conversion.h"

namespace cabledraw::win32 {

inline constexpr LCID kAutomationLocale = 0x0409;

// What all objects reached from one attached application share: its name
// for messages and the retry policy. Objects it hands out are ComDispatch;
// only ComDispatch objects can be passed back as arguments.
class ComContext final : public ObjectBridge, public std::enable_shared_from_this<ComContext> {
public:
    ComContext(std::string application, RetryPolicy retry)
        : application_(std::move(application)), retry_(std::move(retry)) {}

    const std::string& application() const { return application_; }
    const RetryPolicy& retry() const { return retry_; }

    automation::DispatchPtr fromCom(IDispatch* object) const override;
    ComPtr<IDispatch> toCom(const automation::DispatchPtr& object) const override;

private:
    std::string application_;
    RetryPolicy retry_;
};

class ComDispatch final : public automation::Dispatch {
public:
    ComDispatch(ComPtr<IDispatch> object, std::shared_ptr<const ComContext> context);

    // A method is invoked as DISPATCH_METHOD | DISPATCH_PROPERTYGET, as late
    // binding does; a put passes its value as the DISPID_PROPERTYPUT named
    // argument. A reference goes as VT_BYREF to a copy of its slot's value,
    // which the slot takes back once the call has succeeded. Calls that the
    // retry policy names as transient are tried again within its budget,
    // each from the slots as they were. Fails with AutomationError: the
    // application's own exception record when it raised one, a described
    // HRESULT otherwise.
    automation::Variant invoke(std::string_view member, automation::InvokeKind kind,
                               std::span<const automation::Variant> args,
                               std::span<const automation::NamedArgument> named) override;

    IDispatch* raw() const { return object_.get(); }

private:
    // DISPIDs of the member followed by those of the named arguments.
    const std::vector<DISPID>& dispIds(std::string_view member, std::span<const automation::NamedArgument> named);

    template <class Attempt>
    void retryWhileTransient(Attempt attempt) const;

    ComPtr<IDispatch> object_;
    std::shared_ptr<const ComContext> context_;
    // Keyed by the member name, then '\n' and each argument name.
    std::unordered_map<std::string, std::vector<DISPID>> dispIds_;
};

}  // namespace cabledraw::win32
