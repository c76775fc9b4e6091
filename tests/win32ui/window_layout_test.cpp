// The native window as the control table draws it: every control's kind,
// caption, place and font at its monitor's resolution, and again after a
// move to a monitor of another one; the frame and its client area, the
// focus order.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/control_table.h"
#include "win32/com/utf16.h"
#include "win32/window/pixel_geometry.h"
#include "win32ui/window_fixture.h"

namespace cabledraw::win32::testing {
namespace {

std::string className(HWND window) {
    wchar_t name[32] = {};
    GetClassNameW(window, name, 32);
    return toUtf8(name);
}

// The kind of control a window is, told by its class and button type.
std::string kindOf(HWND window) {
    const std::string name = className(window);
    const LONG_PTR type = GetWindowLongPtrW(window, GWL_STYLE) & BS_TYPEMASK;
    if (lstrcmpiA(name.c_str(), "Button") != 0) return name;
    switch (type) {
        case BS_GROUPBOX: return "frame";
        case BS_3STATE: return "check box";
        case BS_AUTORADIOBUTTON: return "option button";
        case BS_PUSHBUTTON:
        case BS_DEFPUSHBUTTON: return "button";
        default: return "button type " + std::to_string(type);
    }
}

std::string expectedKind(app::ControlKind kind) {
    using K = app::ControlKind;
    switch (kind) {
        case K::Label: return "Static";
        case K::TextBox: return "Edit";
        case K::ComboBox: return "ComboBox";
        case K::Frame: return "frame";
        case K::CheckBox: return "check box";
        case K::OptionButton: return "option button";
        case K::Button: return "button";
    }
    return "";
}

std::string rectText(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right - r.left) + "x" +
           std::to_string(r.bottom - r.top);
}

LOGFONTW fontOf(HWND window) {
    LOGFONTW face{};
    GetObjectW(reinterpret_cast<HGDIOBJ>(SendMessageW(window, WM_GETFONT, 0, 0)), sizeof face, &face);
    return face;
}

// The stock dialog font, sized for the system's resolution, at `resolution`.
LONG dialogFontHeight(ScreenResolution resolution) {
    LOGFONTW stock{};
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof stock, &stock);
    return MulDiv(stock.lfHeight, resolution.pixelsPerInchY, screenResolution().pixelsPerInchY);
}

RECT placeInClient(HWND control, HWND window) {
    RECT place;
    GetWindowRect(control, &place);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&place), 2);
    return place;
}

class ControlPlacement : public WindowFixture, public ::testing::WithParamInterface<std::string> {};

TEST_P(ControlPlacement, KindCaptionPlaceAndFontFollowTheTable) {
    const app::ControlEntry& tableRow = app::controlEntry(GetParam());
    HWND c = control(tableRow.name);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(GetParent(c), window.handle());
    EXPECT_EQ(kindOf(c), expectedKind(tableRow.kind));
    EXPECT_EQ(windowText(c), tableRow.caption);

    // Frames hold no child windows: the place is the table's, offset by
    // every containing frame, in the window's client coordinates.
    const ScreenResolution resolution = windowResolution(window.handle());
    EXPECT_EQ(rectText(placeInClient(c, window.handle())), rectText(clientRect(tableRow, resolution)));
    EXPECT_EQ(fontOf(c).lfHeight, dialogFontHeight(resolution));
    const bool tabStop = GetWindowLongPtrW(c, GWL_STYLE) & WS_TABSTOP;
    // Of the option group only the selected button is a tab stop.
    const bool expectedStop = app::takesFocus(tableRow.kind) &&
                              (tableRow.kind != app::ControlKind::OptionButton || model.selected(tableRow.name));
    EXPECT_EQ(tabStop, expectedStop);
}

std::vector<std::string> controlNames() {
    std::vector<std::string> names;
    for (const auto& tableRow : app::controlTable()) names.push_back(tableRow.name);
    return names;
}

std::string testName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name;
    for (char c : info.param)
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
    return name;
}

INSTANTIATE_TEST_SUITE_P(Form1, ControlPlacement, ::testing::ValuesIn(controlNames()), testName);

using WindowFrame = WindowFixture;

TEST_F(WindowFrame, SizableWithoutMenuCaptionedAndCentredAroundItsClientArea) {
    HWND w = window.handle();
    EXPECT_EQ(windowText(w), "Excel");
    const LONG_PTR style = GetWindowLongPtrW(w, GWL_STYLE);
    EXPECT_EQ(style & WS_OVERLAPPEDWINDOW, WS_OVERLAPPEDWINDOW);
    EXPECT_EQ(GetMenu(w), nullptr);

    RECT client;
    GetClientRect(w, &client);
    const SIZE expected = clientSize(windowResolution(w));
    EXPECT_EQ(client.right, expected.cx);
    EXPECT_EQ(client.bottom, expected.cy);

    RECT frame, work;
    GetWindowRect(w, &frame);
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    EXPECT_NEAR(frame.left - work.left, work.right - frame.right, 1);
    EXPECT_NEAR(frame.top - work.top, work.bottom - frame.bottom, 1);
}

// A window aware of its monitor sees the system's resolution on a screen of
// one monitor, not the 96 of a window unaware of it; a run that gave the
// system a resolution (its LogPixels) says which.
TEST_F(WindowFrame, SeesTheResolutionTheSystemWasGiven) {
    const char* given = std::getenv("CABLEDRAW_TEST_DPI");
    const int expected = given ? std::atoi(given) : screenResolution().pixelsPerInchY;
    const ScreenResolution resolution = windowResolution(window.handle());
    EXPECT_EQ(resolution.pixelsPerInchX, expected);
    EXPECT_EQ(resolution.pixelsPerInchY, expected);
    RECT place = placeInClient(control("Command1"), window.handle());
    EXPECT_EQ(place.right - place.left, twipsToPixels(app::controlEntry("Command1").rect.width, expected));
}

// Moved to a monitor of half as much again the resolution: the frame where
// the system suggests, every control placed and its font sized anew.
TEST_F(WindowFrame, FollowsItsMonitorsResolution) {
    const ScreenResolution before = windowResolution(window.handle());
    const ScreenResolution after{before.pixelsPerInchX * 3 / 2, before.pixelsPerInchY * 3 / 2};
    RECT suggested{40, 30, 40 + 900, 30 + 560};
    SendMessageW(window.handle(), WM_DPICHANGED, MAKEWPARAM(after.pixelsPerInchX, after.pixelsPerInchY),
                 reinterpret_cast<LPARAM>(&suggested));
    RECT frame;
    GetWindowRect(window.handle(), &frame);
    EXPECT_EQ(rectText(frame), rectText(suggested));
    for (const auto& tableRow : app::controlTable()) {
        HWND c = control(tableRow.name);
        EXPECT_EQ(rectText(placeInClient(c, window.handle())), rectText(clientRect(tableRow, after))) << tableRow.name;
        EXPECT_EQ(fontOf(c).lfHeight, dialogFontHeight(after)) << tableRow.name;
    }
}

TEST_F(WindowFrame, ComboBoxesOfferTheirListsAndShowTheirInitialText) {
    for (const auto& tableRow : app::controlTable()) {
        if (tableRow.kind != app::ControlKind::ComboBox) continue;
        HWND combo = control(tableRow.name);
        EXPECT_EQ(GetWindowLongPtrW(combo, GWL_STYLE) & 3, CBS_DROPDOWN) << tableRow.name;
        std::vector<std::string> list;
        const LRESULT count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i) {
            wchar_t entry[16] = {};
            SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(entry));
            list.push_back(toUtf8(entry));
        }
        EXPECT_EQ(list, tableRow.list) << tableRow.name;
        EXPECT_EQ(windowText(combo), tableRow.caption) << tableRow.name;
    }
}

TEST_F(WindowFrame, TabVisitsTheFocusOrderWithTheOptionGroupOnce) {
    std::vector<std::string> expected;
    for (const auto* tableRow : app::focusOrder())
        if (tableRow->kind != app::ControlKind::OptionButton || model.selected(tableRow->name)) expected.push_back(tableRow->name);
    // Combo4 starts enabled; it is disabled only by the start-up load.
    std::vector<std::string> visited;
    HWND at = control(expected.front());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        visited.push_back(focusedControl(window, at));
        at = GetNextDlgTabItem(window.handle(), at, FALSE);
    }
    EXPECT_EQ(visited, expected);
    EXPECT_EQ(focusedControl(window, at), expected.front()) << "the order wraps round";
}

}  // namespace
}  // namespace cabledraw::win32::testing
