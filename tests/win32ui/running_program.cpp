#include "win32ui/running_program.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "win32/window/control_binding.h"

namespace cabledraw::win32::testing {

namespace {

std::wstring quoted(const std::string& argument) { return L"\"" + toUtf16(argument) + L"\""; }

struct WindowSearch {
    DWORD processId;
    HWND found;
};

BOOL CALLBACK considerWindow(HWND window, LPARAM lParam) {
    auto& search = *reinterpret_cast<WindowSearch*>(lParam);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != search.processId || !IsWindowVisible(window) || windowText(window) != "Excel") return TRUE;
    search.found = window;
    return FALSE;
}

// Asked of the control itself: GetWindowText of another process's window
// gives only the text it was created with.
std::string currentText(HWND control) {
    wchar_t text[256] = {};
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(control, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000, &ignored);
    return toUtf8(text);
}

struct ControlSearch {
    std::string caption;
    HWND found;
};

BOOL CALLBACK considerControl(HWND control, LPARAM lParam) {
    auto& search = *reinterpret_cast<ControlSearch*>(lParam);
    if (currentText(control) != search.caption) return TRUE;
    search.found = control;
    return FALSE;
}

}  // namespace

RunningProgram::RunningProgram(const std::vector<std::string>& args, Awaiting awaiting) {
    const std::filesystem::path program = toUtf16(CABLEDRAW_BINARY);
    std::filesystem::copy_file(program, folder_.path() / "cabledraw.exe");
    std::wstring commandLine = L"cabledraw.exe";
    for (const std::string& argument : args) commandLine += L" " + quoted(argument);

    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE out = CreateFileW((folder_.path() / "stdout.txt").c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                             CREATE_ALWAYS, 0, nullptr);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = out;
    startup.hStdError = out;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    const std::wstring exe = (folder_.path() / "cabledraw.exe").wstring();
    const BOOL started = CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                        folder_.path().c_str(), &startup, &process_);
    CloseHandle(out);
    if (!started) {
        ADD_FAILURE() << "the program did not start: error " << GetLastError();
        return;
    }
    if (awaiting == Awaiting::Nothing) return;
    WaitForInputIdle(process_.hProcess, 20000);
    for (int i = 0; i < 400 && !window_; ++i) {
        WindowSearch search{process_.dwProcessId, nullptr};
        EnumWindows(&considerWindow, reinterpret_cast<LPARAM>(&search));
        window_ = search.found;
        if (!window_) Sleep(50);
    }
    if (!window_) ADD_FAILURE() << "the program's window did not appear";
}

RunningProgram::~RunningProgram() {
    if (!process_.hProcess) return;
    if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
        TerminateProcess(process_.hProcess, 1);
        WaitForSingleObject(process_.hProcess, 5000);
    }
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
}

HWND RunningProgram::control(const std::string& caption) const {
    ControlSearch search{caption, nullptr};
    if (window_) EnumChildWindows(window_, &considerControl, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND RunningProgram::focus() const {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(process_.dwThreadId, &info);
    return info.hwndFocus;
}

int RunningProgram::waitForExit(DWORD milliseconds) {
    if (!process_.hProcess || WaitForSingleObject(process_.hProcess, milliseconds) != WAIT_OBJECT_0) return -1;
    DWORD status = 0;
    GetExitCodeProcess(process_.hProcess, &status);
    return static_cast<int>(status);
}

}  // namespace cabledraw::win32::testing
