#pragma once
// The thread's COM message filter: when a busy application turns a call
// away (SERVERCALL_RETRYLATER), COM asks the filter whether to try again;
// this one retries within the retry policy's budget and then lets the call
// fail with RPC_E_CALL_REJECTED. Calls into this thread are all accepted.

#include <windows.h>
#include <objidl.h>

#include "win32/com/com_object.h"
#include "win32/com/retry_policy.h"

namespace cabledraw::win32 {

class BusyMessageFilter final : public ComObject<IMessageFilter> {
public:
    explicit BusyMessageFilter(RetryPolicy policy) : ComObject(IID_IMessageFilter), policy_(std::move(policy)) {}

    DWORD STDMETHODCALLTYPE HandleInComingCall(DWORD callType, HTASK caller, DWORD tickCount,
                                               LPINTERFACEINFO interfaceInfo) override;
    // -1 gives up; 100 or more waits that many milliseconds, then retries.
    DWORD STDMETHODCALLTYPE RetryRejectedCall(HTASK callee, DWORD tickCount, DWORD rejectType) override;
    DWORD STDMETHODCALLTYPE MessagePending(HTASK callee, DWORD tickCount, DWORD pendingType) override;

private:
    ~BusyMessageFilter() override = default;

    RetryPolicy policy_;
};

// Registers a BusyMessageFilter for the calling thread, which must be in a
// single-threaded apartment, and puts the previous filter back at the end.
class MessageFilterRegistration {
public:
    // Fails with AutomationError when the thread's apartment takes no filter.
    explicit MessageFilterRegistration(RetryPolicy policy);
    MessageFilterRegistration(const MessageFilterRegistration&) = delete;
    MessageFilterRegistration& operator=(const MessageFilterRegistration&) = delete;
    ~MessageFilterRegistration();

private:
    IMessageFilter* previous_ = nullptr;
};

}  // namespace cabledraw::win32
