#include "win32/busy_server.h"

#include <objbase.h>
#include <oleauto.h>

#include <atomic>
#include <memory>
#include <stdexcept>

#include "automation/automation_error.h"
#include "win32/com/com_apartment.h"
#include "win32/com/com_object.h"
#include "win32/com/utf16.h"
#include "win32/dispatch_server.h"
#include "win32/probe_object.h"
#include "win32/running_application.h"

namespace cabledraw::win32::testing {

namespace {

// Turns away the first `rejections` calls on IDispatch; everything else
// (the object's own IUnknown traffic) goes through. The refusal is
// SERVERCALL_REJECTED: Wine carries out a call answered with
// SERVERCALL_RETRYLATER all the same, and reports a rejected one to the
// caller as RPC_E_CALL_REJECTED, which the caller retries.
class RejectingFilter final : public ComObject<IMessageFilter> {
public:
    explicit RejectingFilter(int rejections) : ComObject(IID_IMessageFilter), left_(rejections) {}

    DWORD STDMETHODCALLTYPE HandleInComingCall(DWORD, HTASK, DWORD, LPINTERFACEINFO info) override {
        if (info && IsEqualIID(info->iid, IID_IDispatch) && left_ > 0) {
            --left_;
            ++rejected;
            return SERVERCALL_REJECTED;
        }
        return SERVERCALL_ISHANDLED;
    }
    DWORD STDMETHODCALLTYPE RetryRejectedCall(HTASK, DWORD, DWORD) override { return static_cast<DWORD>(-1); }
    DWORD STDMETHODCALLTYPE MessagePending(HTASK, DWORD, DWORD) override { return PENDINGMSG_WAITDEFPROCESS; }

    std::atomic<int> rejected{0};

private:
    ~RejectingFilter() override = default;
    int left_;
};

// The probe, plus "Rejected": how many calls the filter has turned away.
class CountingRoot final : public automation::Dispatch {
public:
    CountingRoot(std::shared_ptr<ProbeObject> probe, RejectingFilter* filter) : probe_(std::move(probe)), filter_(filter) {}
    automation::Variant invoke(std::string_view member, automation::InvokeKind kind,
                               std::span<const automation::Variant> args,
                               std::span<const automation::NamedArgument> named) override {
        if (member == "Rejected") return automation::Variant(static_cast<std::int32_t>(filter_->rejected.load()));
        return probe_->invoke(member, kind, args, named);
    }

private:
    std::shared_ptr<ProbeObject> probe_;
    RejectingFilter* filter_;
};

std::wstring eventName(const wchar_t* role) {
    return L"cabledraw-busy-probe-" + std::wstring(role) + L"-" + std::to_wstring(GetCurrentProcessId());
}

}  // namespace

int serveBusyProbe(int rejections, const std::wstring& readyEvent, const std::wstring& quitEvent) {
    ComApartment apartment;
    auto* filter = new RejectingFilter(rejections);
    IMessageFilter* previous = nullptr;
    if (FAILED(CoRegisterMessageFilter(filter, &previous))) return 3;

    HANDLE ready = OpenEventW(EVENT_MODIFY_STATE, FALSE, readyEvent.c_str());
    HANDLE quit = OpenEventW(SYNCHRONIZE, FALSE, quitEvent.c_str());
    if (!ready || !quit) return 4;
    {
        auto root = std::make_shared<CountingRoot>(std::make_shared<ProbeObject>("busy"), filter);
        auto server = DispatchServer::root(root, std::make_shared<ServerLog>());
        DWORD cookie = 0;
        if (FAILED(RegisterActiveObject(server.get(), kTestExcelClsid, ACTIVEOBJECT_STRONG, &cookie))) return 5;
        SetEvent(ready);
        // Calls arrive as window messages of this thread: pump them until told to stop.
        const ULONGLONG deadline = GetTickCount64() + 60000;
        while (GetTickCount64() < deadline) {
            const DWORD woke = MsgWaitForMultipleObjects(1, &quit, FALSE, 100, QS_ALLINPUT);
            if (woke == WAIT_OBJECT_0) break;
            MSG message;
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
        }
        RevokeActiveObject(cookie, nullptr);
    }
    CoRegisterMessageFilter(previous, nullptr);
    filter->Release();
    CloseHandle(ready);
    CloseHandle(quit);
    return 0;
}

BusyServerProcess::BusyServerProcess(int rejections) {
    const std::wstring readyName = eventName(L"ready");
    const std::wstring quitName = eventName(L"quit");
    readyEvent_ = CreateEventW(nullptr, TRUE, FALSE, readyName.c_str());
    quitEvent_ = CreateEventW(nullptr, TRUE, FALSE, quitName.c_str());

    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring commandLine = L"\"" + std::wstring(self) + L"\" " + toUtf16(kServeBusyProbe) +
                               L" " + std::to_wstring(rejections) + L" " + readyName + L" " + quitName;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    if (!CreateProcessW(self, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process_))
        throw std::runtime_error("cannot start the busy server");
    HANDLE waits[2] = {readyEvent_, process_.hProcess};
    ready_ = WaitForMultipleObjects(2, waits, FALSE, 20000) == WAIT_OBJECT_0;
}

BusyServerProcess::~BusyServerProcess() {
    SetEvent(quitEvent_);
    if (process_.hProcess) {
        if (WaitForSingleObject(process_.hProcess, 10000) != WAIT_OBJECT_0) TerminateProcess(process_.hProcess, 1);
        CloseHandle(process_.hProcess);
        CloseHandle(process_.hThread);
    }
    CloseHandle(readyEvent_);
    CloseHandle(quitEvent_);
}

}  // namespace cabledraw::win32::testing
