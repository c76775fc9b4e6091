#include "win32/window/control_binding.h"

#include <algorithm>

#include "win32/com/utf16.h"

namespace cabledraw::win32 {

namespace {

void showText(HWND control, const app::ControlEntry& tableRow, const std::string& text) {
    if (windowText(control) == text) return;
    if (tableRow.kind == app::ControlKind::ComboBox) {
        // The list's current entry follows the text (matched exactly, which
        // CB_FINDSTRINGEXACT does not do), so the arrow keys start from it.
        const auto entry = std::find(tableRow.list.begin(), tableRow.list.end(), text);
        const WPARAM index = entry == tableRow.list.end() ? static_cast<WPARAM>(-1) : entry - tableRow.list.begin();
        SendMessageW(control, CB_SETCURSEL, index, 0);
        if (entry != tableRow.list.end()) return;
    }
    SetWindowTextW(control, toUtf16(text).c_str());
}

}  // namespace

std::string windowText(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return toUtf8(text);
}

void showState(HWND control, const app::ControlEntry& tableRow, const app::FormModel& model) {
    using K = app::ControlKind;
    switch (tableRow.kind) {
        case K::TextBox:
        case K::ComboBox: showText(control, tableRow, model.text(tableRow.name)); break;
        case K::CheckBox: {
            const int value = model.check(tableRow.name);
            SendMessageW(control, BM_SETCHECK,
                         value == 1 ? BST_CHECKED : value == 2 ? BST_INDETERMINATE : BST_UNCHECKED, 0);
            break;
        }
        case K::OptionButton:
            SendMessageW(control, BM_SETCHECK, model.selected(tableRow.name) ? BST_CHECKED : BST_UNCHECKED, 0);
            break;
        case K::Label:
        case K::Frame:
        case K::Button: break;
    }
    const bool enabled = model.enabled(tableRow.name);
    if (!IsWindowEnabled(control) != !enabled) EnableWindow(control, enabled);
}

void forwardNotification(HWND control, const app::ControlEntry& tableRow, WORD code, app::FormModel& model) {
    using K = app::ControlKind;
    switch (tableRow.kind) {
        case K::TextBox:
            if (code == EN_CHANGE) model.setText(tableRow.name, windowText(control));
            break;
        case K::ComboBox:
            if (code == CBN_EDITCHANGE) model.setText(tableRow.name, windowText(control));
            // The edit field still shows the old text when the pick arrives.
            if (code == CBN_SELCHANGE) {
                const LRESULT index = SendMessageW(control, CB_GETCURSEL, 0, 0);
                if (index >= 0 && static_cast<std::size_t>(index) < tableRow.list.size())
                    model.setText(tableRow.name, tableRow.list[static_cast<std::size_t>(index)]);
            }
            break;
        case K::CheckBox:
            if (code == BN_CLICKED) model.clickCheck(tableRow.name);
            break;
        case K::OptionButton:
            if (code == BN_CLICKED) model.setSelected(tableRow.name, true);
            break;
        case K::Label:
        case K::Frame:
        case K::Button: break;
    }
}

}  // namespace cabledraw::win32
