#include "win32/system_clipboard_copy.h"

#include <windows.h>

#include <cstring>
#include <stdexcept>
#include <string>

#include "automation/decorated_dispatch.h"
#include "platform/clipboard_format.h"
#include "win32/com/utf16.h"

namespace cabledraw::win32::testing {

namespace {

HGLOBAL globalCopy(const void* bytes, std::size_t size) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    if (!block) throw std::runtime_error("no memory for the clipboard");
    std::memcpy(GlobalLock(block), bytes, size);
    GlobalUnlock(block);
    return block;
}

void setData(UINT format, HGLOBAL block) {
    if (!SetClipboardData(format, block)) {
        GlobalFree(block);
        throw std::runtime_error("the clipboard's data could not be set");
    }
}

// The copy as Excel offers it: its link under the OLE formats, its text.
void putOnSystemClipboard(sim::Clipboard& copied) {
    static const HWND owner = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                              GetModuleHandleW(nullptr), nullptr);
    const sim::CopiedBlock& block = *copied.block();
    const std::string link = block.workbook + "|" + block.sheet + "!" + block.range;
    const std::wstring text = toUtf16(copied.text().value_or(""));
    bool opened = false;
    for (int attempt = 0; attempt < 40 && !(opened = OpenClipboard(owner)); ++attempt) Sleep(25);
    if (!opened) throw std::runtime_error("the clipboard could not be opened");
    EmptyClipboard();
    try {
        for (const char* name : {"Link Source", "Object Descriptor", "Link Source Descriptor"})
            setData(platform::registeredClipboardFormat(name), globalCopy(link.c_str(), link.size() + 1));
        setData(CF_UNICODETEXT, globalCopy(text.c_str(), (text.size() + 1) * sizeof(wchar_t)));
    } catch (...) {
        CloseClipboard();
        throw;
    }
    CloseClipboard();
}

class CopyingToSystemClipboard final : public automation::DecoratedDispatch {
public:
    CopyingToSystemClipboard(automation::DispatchPtr inner, std::shared_ptr<sim::Clipboard> clipboard)
        : DecoratedDispatch(std::move(inner)), clipboard_(std::move(clipboard)) {}

    automation::Variant invoke(std::string_view member, automation::InvokeKind kind,
                               std::span<const automation::Variant> args,
                               std::span<const automation::NamedArgument> named) override {
        automation::Variant result = DecoratedDispatch::invoke(member, kind, args, named);
        if (member == "Copy" && clipboard_->block()) putOnSystemClipboard(*clipboard_);
        return result;
    }

private:
    void beforeCall(std::string_view, automation::InvokeKind, std::span<const automation::Variant>,
                    std::span<const automation::NamedArgument>) override {}
    automation::DispatchPtr decorate(automation::DispatchPtr object) const override {
        return std::make_shared<CopyingToSystemClipboard>(std::move(object), clipboard_);
    }

    std::shared_ptr<sim::Clipboard> clipboard_;
};

}  // namespace

automation::DispatchPtr copyingToSystemClipboard(automation::DispatchPtr excel, std::shared_ptr<sim::Clipboard> clipboard) {
    return std::make_shared<CopyingToSystemClipboard>(std::move(excel), std::move(clipboard));
}

}  // namespace cabledraw::win32::testing
