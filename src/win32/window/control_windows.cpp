#include "win32/window/control_windows.h"

#include "win32/com/utf16.h"

namespace cabledraw::win32 {

namespace {

struct WindowKind {
    const wchar_t* windowClass;
    DWORD style;
    DWORD extendedStyle;
};

// Every focusable control is a group of its own, so that the arrow keys
// move only within the option buttons, which share the first one's group.
WindowKind windowKind(const app::ControlEntry& tableRow) {
    using K = app::ControlKind;
    constexpr DWORD focusable = WS_TABSTOP | WS_GROUP;
    switch (tableRow.kind) {
        case K::Label: return {L"STATIC", SS_NOPREFIX, 0};
        case K::TextBox: return {L"EDIT", ES_LEFT | ES_AUTOHSCROLL | focusable, WS_EX_CLIENTEDGE};
        case K::Frame: return {L"BUTTON", BS_GROUPBOX, 0};
        // BS_NOTIFY: the focused button is made the default one, for Enter.
        case K::Button: return {L"BUTTON", BS_PUSHBUTTON | BS_NOTIFY | focusable, 0};
        // Not the automatic kind: a click never greys a box, and the
        // model's value is the one shown.
        case K::CheckBox: return {L"BUTTON", BS_3STATE | focusable, 0};
        // The tab stop follows the selected button (see MainWindow).
        case K::OptionButton:
            return {L"BUTTON", BS_AUTORADIOBUTTON | (tableRow.name == "Option1(0)" ? WS_GROUP : 0u), 0};
        case K::ComboBox: return {L"COMBOBOX", CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | focusable, 0};
    }
    return {L"STATIC", 0, 0};
}

// A label tall enough for two lines wraps its caption, as "Объеденять в
// столбце" must; a one-line label that wrapped would show only its first
// word when the font is wider than the layout's, so it is cut instead.
DWORD labelWrapping(HWND parent, HFONT font, int height) {
    TEXTMETRICW metrics{};
    HDC context = GetDC(parent);
    const HGDIOBJ previous = SelectObject(context, font);
    GetTextMetricsW(context, &metrics);
    SelectObject(context, previous);
    ReleaseDC(parent, context);
    const int lineHeight = metrics.tmHeight + metrics.tmExternalLeading;
    return 2 * height >= 3 * lineHeight ? SS_LEFT : SS_LEFTNOWORDWRAP;
}

// Room for the dropped-down list below the text field.
constexpr int kDroppedListItems = 10;

// The closed combo box as high as its table place: its text field follows
// the height of its items, by a margin that is the system's own, so it is
// measured rather than assumed; and the height asked for is corrected by
// what it gave, since a system may keep a little more than it was asked.
void fitComboHeight(HWND combo, int height) {
    LRESULT asked = SendMessageW(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0);
    for (int attempt = 0; attempt < 3; ++attempt) {
        RECT closed;
        GetWindowRect(combo, &closed);
        const int missing = height - (closed.bottom - closed.top);
        if (missing == 0 || asked <= 0 || asked + missing <= 0) return;
        asked += missing;
        SendMessageW(combo, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), asked);
    }
}

}  // namespace

HWND createControlWindow(const app::ControlEntry& tableRow, HWND parent, const RECT& place, int id, HFONT font) {
    const WindowKind kind = windowKind(tableRow);
    const bool captioned = tableRow.kind != app::ControlKind::TextBox && tableRow.kind != app::ControlKind::ComboBox;
    HWND window = CreateWindowExW(kind.extendedStyle, kind.windowClass,
                                  captioned ? toUtf16(tableRow.caption).c_str() : L"", WS_CHILD | WS_VISIBLE | kind.style,
                                  place.left, place.top, place.right - place.left, place.bottom - place.top, parent,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr),
                                  nullptr);
    if (!window) return nullptr;
    if (tableRow.kind == app::ControlKind::ComboBox)
        for (const std::string& entry : tableRow.list)
            SendMessageW(window, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(toUtf16(entry).c_str()));
    placeControlWindow(tableRow, window, place, font);
    return window;
}

void placeControlWindow(const app::ControlEntry& tableRow, HWND window, const RECT& place, HFONT font) {
    const bool combo = tableRow.kind == app::ControlKind::ComboBox;
    const int height = place.bottom - place.top;
    SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    if (tableRow.kind == app::ControlKind::Label) {
        const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE) & ~static_cast<LONG_PTR>(SS_TYPEMASK);
        SetWindowLongPtrW(window, GWL_STYLE, style | labelWrapping(GetParent(window), font, height));
    }
    const int listHeight = combo ? kDroppedListItems * height : 0;
    MoveWindow(window, place.left, place.top, place.right - place.left, height + listHeight, TRUE);
    if (combo) fitComboHeight(window, height);
}

}  // namespace cabledraw::win32
