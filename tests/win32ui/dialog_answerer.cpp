#include "win32ui/dialog_answerer.h"

#include <dlgs.h>

#include "win32/com/utf16.h"

namespace cabledraw::win32::testing {

namespace {

struct Search {
    DWORD processId;
    HWND found;
};

BOOL CALLBACK considerWindow(HWND window, LPARAM lParam) {
    auto& search = *reinterpret_cast<Search*>(lParam);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    wchar_t name[16] = {};
    GetClassNameW(window, name, 16);
    if (owner != search.processId || !IsWindowVisible(window) || lstrcmpW(name, L"#32770") != 0) return TRUE;
    search.found = window;
    return FALSE;
}

// The static control that holds a message box's text.
constexpr int kMessageTextId = 0xFFFF;

// The file name box: the explorer-style combo box, or the older edit.
HWND fileNameBox(HWND dialog) {
    if (HWND combo = GetDlgItem(dialog, cmb13)) return combo;
    return GetDlgItem(dialog, edt1);
}

}  // namespace

HWND findDialog(DWORD processId) {
    Search search{processId, nullptr};
    EnumWindows(&considerWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

DialogAnswerer::DialogAnswerer(DialogAnswer answer, DWORD processId, std::chrono::milliseconds patience)
    : answer_(std::move(answer)), processId_(processId), patience_(patience), thread_([this] { run(); }) {}

DialogAnswerer::~DialogAnswerer() { thread_.join(); }

bool DialogAnswerer::wait() {
    const auto end = std::chrono::steady_clock::now() + patience_ + std::chrono::seconds(1);
    while (!answered_ && std::chrono::steady_clock::now() < end) Sleep(20);
    return answered_;
}

void DialogAnswerer::run() {
    const auto end = std::chrono::steady_clock::now() + patience_;
    HWND dialog = nullptr;
    while (!(dialog = findDialog(processId_)) && std::chrono::steady_clock::now() < end) Sleep(50);
    if (!dialog) return;
    // Let the dialog finish filling itself in before it is answered.
    Sleep(300);
    wchar_t title[256] = {};
    GetWindowTextW(dialog, title, 256);
    title_ = toUtf8(title);
    // Asked of the box itself: it may be another process's.
    DWORD_PTR ignored = 0;
    wchar_t text[1024] = {};
    if (HWND message = GetDlgItem(dialog, kMessageTextId))
        SendMessageTimeoutW(message, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000,
                            &ignored);
    text_ = toUtf8(text);
    if (!answer_.cancel && !answer_.fileName.empty()) {
        if (HWND box = fileNameBox(dialog))
            SendMessageTimeoutW(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(toUtf16(answer_.fileName).c_str()),
                                SMTO_ABORTIFHUNG, 5000, &ignored);
    }
    const int button = answer_.cancel ? IDCANCEL : IDOK;
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, button)));
    answered_ = true;
}

}  // namespace cabledraw::win32::testing
