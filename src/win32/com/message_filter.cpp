#include "win32/com/message_filter.h"

#include <windows.h>
#include <objbase.h>

#include <algorithm>
#include <chrono>

#include "win32/com/com_error.h"

namespace cabledraw::win32 {

namespace {
constexpr DWORD kGiveUp = static_cast<DWORD>(-1);
constexpr DWORD kShortestWait = 100;  // below it COM retries at once
}  // namespace

DWORD STDMETHODCALLTYPE BusyMessageFilter::HandleInComingCall(DWORD, HTASK, DWORD, LPINTERFACEINFO) {
    return SERVERCALL_ISHANDLED;
}

DWORD STDMETHODCALLTYPE BusyMessageFilter::RetryRejectedCall(HTASK, DWORD tickCount, DWORD rejectType) {
    // SERVERCALL_REJECTED is the application's final word.
    if (rejectType != SERVERCALL_RETRYLATER) return kGiveUp;
    const auto wait = policy_.nextWait(std::chrono::milliseconds(tickCount));
    if (!wait) return kGiveUp;
    return std::max(kShortestWait, static_cast<DWORD>(wait->count()));
}

DWORD STDMETHODCALLTYPE BusyMessageFilter::MessagePending(HTASK, DWORD, DWORD) { return PENDINGMSG_WAITDEFPROCESS; }

MessageFilterRegistration::MessageFilterRegistration(RetryPolicy policy) {
    auto* filter = new BusyMessageFilter(std::move(policy));
    const HRESULT hr = CoRegisterMessageFilter(filter, &previous_);
    filter->Release();  // COM holds its own reference now
    if (FAILED(hr)) throw callError(hr, "COM", "CoRegisterMessageFilter");
}

MessageFilterRegistration::~MessageFilterRegistration() {
    IMessageFilter* ours = nullptr;
    CoRegisterMessageFilter(previous_, &ours);
    if (ours) ours->Release();
    if (previous_) previous_->Release();
}

}  // namespace cabledraw::win32
