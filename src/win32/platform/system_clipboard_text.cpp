#include "win32/platform/system_clipboard_text.h"

#include <cstring>
#include <string>

#include "errors/error.h"
#include "win32/com/utf16.h"

namespace cabledraw::win32 {

namespace {

constexpr int kOpenAttempts = 40;
constexpr DWORD kOpenInterval = 25;  // ms: a second in all

// Closes the clipboard however the block it opened for ends.
struct OpenClipboardScope {
    ~OpenClipboardScope() { CloseClipboard(); }
};

[[noreturn]] void fail(const char* what) {
    throw errors::Error(errors::Kind::Io, std::string(what) + " (error " + std::to_string(GetLastError()) + ")");
}

}  // namespace

SystemClipboardText::~SystemClipboardText() {
    if (owner_) DestroyWindow(owner_);
}

void SystemClipboardText::open() {
    if (!owner_) {
        owner_ = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr),
                                 nullptr);
        if (!owner_) fail("the clipboard's window could not be made");
    }
    for (int attempt = 1;; ++attempt) {
        if (OpenClipboard(owner_)) return;
        if (attempt == kOpenAttempts) fail("the clipboard could not be opened: another program holds it");
        Sleep(kOpenInterval);
    }
}

std::optional<std::string> SystemClipboardText::text() {
    open();
    OpenClipboardScope scope;
    if (!IsClipboardFormatAvailable(CF_UNICODETEXT)) return std::nullopt;
    HANDLE data = GetClipboardData(CF_UNICODETEXT);
    if (!data) fail("the clipboard's text could not be read");
    const auto* chars = static_cast<const wchar_t*>(GlobalLock(data));
    if (!chars) fail("the clipboard's text could not be read");
    // Bounded by the block's own size, in case the text lacks its end.
    const std::size_t room = GlobalSize(data) / sizeof(wchar_t);
    std::size_t length = 0;
    while (length < room && chars[length] != L'\0') ++length;
    std::string text = toUtf8(std::wstring_view(chars, length));
    GlobalUnlock(data);
    return text;
}

std::vector<platform::ClipboardFormat> SystemClipboardText::formats() {
    // The standard formats a copy of cells may carry, as the headers name them.
    static const struct {
        UINT number;
        const char* name;
    } kStandard[] = {{CF_TEXT, "CF_TEXT"},           {CF_BITMAP, "CF_BITMAP"},
                     {CF_METAFILEPICT, "CF_METAFILEPICT"}, {CF_SYLK, "CF_SYLK"},
                     {CF_DIF, "CF_DIF"},             {CF_OEMTEXT, "CF_OEMTEXT"},
                     {CF_DIB, "CF_DIB"},             {CF_UNICODETEXT, "CF_UNICODETEXT"},
                     {CF_ENHMETAFILE, "CF_ENHMETAFILE"}, {CF_LOCALE, "CF_LOCALE"},
                     {CF_DIBV5, "CF_DIBV5"}};
    open();
    OpenClipboardScope scope;
    std::vector<platform::ClipboardFormat> offered;
    for (UINT format = EnumClipboardFormats(0); format != 0; format = EnumClipboardFormats(format)) {
        std::string name;
        wchar_t registered[256];
        const int length = GetClipboardFormatNameW(format, registered, 256);
        if (length > 0) name = toUtf8(std::wstring_view(registered, static_cast<std::size_t>(length)));
        for (const auto& standard : kStandard)
            if (standard.number == format) name = standard.name;
        if (name.empty()) name = "format " + std::to_string(format);
        offered.push_back({format, name});
    }
    return offered;
}

void SystemClipboardText::setText(const std::optional<std::string>& text) {
    open();
    OpenClipboardScope scope;
    if (!EmptyClipboard()) fail("the clipboard could not be emptied");
    if (!text) return;
    const std::wstring wide = toUtf16(*text);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (wide.size() + 1) * sizeof(wchar_t));
    if (!block) fail("no memory for the clipboard's text");
    void* target = GlobalLock(block);
    std::memcpy(target, wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
    GlobalUnlock(block);
    // The clipboard owns the block once it is set; before that it is ours.
    if (!SetClipboardData(CF_UNICODETEXT, block)) {
        GlobalFree(block);
        fail("the clipboard's text could not be set");
    }
}

}  // namespace cabledraw::win32
