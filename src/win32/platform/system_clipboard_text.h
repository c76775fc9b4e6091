#pragma once
// The Windows clipboard's Unicode text. The clipboard is opened by a
// message-only window of its own, which owns what it puts there; a
// clipboard another program holds for a moment is waited for briefly.

#include <windows.h>

#include "platform/clipboard_text.h"

namespace cabledraw::win32 {

class SystemClipboardText final : public platform::ClipboardText {
public:
    SystemClipboardText() = default;
    SystemClipboardText(const SystemClipboardText&) = delete;
    SystemClipboardText& operator=(const SystemClipboardText&) = delete;
    ~SystemClipboardText() override;

    std::optional<std::string> text() override;
    void setText(const std::optional<std::string>& text) override;
    std::vector<platform::ClipboardFormat> formats() override;

private:
    // Opens the clipboard for this thread; fails with an errors::Error.
    void open();

    HWND owner_ = nullptr;
};

}  // namespace cabledraw::win32
