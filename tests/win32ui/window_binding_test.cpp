// The native window and the form model, both ways: clicks and typing reach
// the model and its reactions, the model's changes reach the controls, and
// neither echoes the other.

#include <gtest/gtest.h>

#include <map>

#include "win32ui/window_fixture.h"

namespace cabledraw::win32::testing {
namespace {

using WindowBinding = WindowFixture;

TEST_F(WindowBinding, ClickedOptionButtonIsTheOnlyOneCheckedInTheModelAndOnScreen) {
    SendMessageW(control("Option1(1)"), BM_CLICK, 0, 0);
    pump();
    EXPECT_EQ(checkOf("Option1(0)"), BST_UNCHECKED);
    EXPECT_EQ(checkOf("Option1(1)"), BST_CHECKED);
    EXPECT_EQ(checkOf("Option1(2)"), BST_UNCHECKED);
    EXPECT_TRUE(model.selected("Option1(1)"));
    EXPECT_FALSE(model.selected("Option1(0)"));
    // The group's tab stop moved with the selection.
    EXPECT_TRUE(GetWindowLongPtrW(control("Option1(1)"), GWL_STYLE) & WS_TABSTOP);
    EXPECT_FALSE(GetWindowLongPtrW(control("Option1(0)"), GWL_STYLE) & WS_TABSTOP);
}

TEST_F(WindowBinding, ModelMayLeaveNoOptionButtonChecked) {
    model.setSelected("Option1(0)", false);
    for (const char* name : {"Option1(0)", "Option1(1)", "Option1(2)"}) EXPECT_EQ(checkOf(name), BST_UNCHECKED) << name;
    EXPECT_TRUE(GetWindowLongPtrW(control("Option1(0)"), GWL_STYLE) & WS_TABSTOP) << "the group keeps a tab stop";
}

struct CheckClick {
    const char* name;
    int before;
    int after;
    bool combo4Enabled;
};

class Check1Clicks : public WindowFixture, public ::testing::WithParamInterface<CheckClick> {};

TEST_P(Check1Clicks, ClickRunsCheck1ClickThroughTheModel) {
    const CheckClick& c = GetParam();
    model.setCheck("Check1", c.before);
    SendMessageW(control("Check1"), BM_CLICK, 0, 0);
    pump();
    EXPECT_EQ(model.check("Check1"), c.after);
    const LRESULT shown = c.after == 1 ? BST_CHECKED : BST_UNCHECKED;
    EXPECT_EQ(checkOf("Check1"), shown);
    EXPECT_EQ(IsWindowEnabled(control("Combo4")) != 0, c.combo4Enabled);
}

// A click never greys a box; greyed is reached only by loaded settings.
const CheckClick kCheckClicks[] = {
    {"TickedUnticks", 1, 0, true},
    {"UntickedTicks", 0, 1, false},
    {"GreyedTicks", 2, 1, false},
};

INSTANTIATE_TEST_SUITE_P(Form1, Check1Clicks, ::testing::ValuesIn(kCheckClicks),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowBinding, GreyedFromTheModelShowsIndeterminateAndEnablesCombo4) {
    model.setCheck("Check1", 2);
    EXPECT_EQ(checkOf("Check1"), BST_INDETERMINATE);
    EXPECT_TRUE(IsWindowEnabled(control("Combo4")));
}

// Typed characters go to the edit field, as the keyboard's would.
void type(HWND field, const std::wstring& text) {
    SendMessageW(field, EM_SETSEL, 0, -1);
    for (wchar_t c : text) SendMessageW(field, WM_CHAR, c, 1);
}

TEST_F(WindowBinding, TypedTextReachesTheModel) {
    model.setCheck("Check1", 0);  // Combo4 takes input
    type(control("Text2"), L"Истина");
    type(FindWindowExW(control("Combo4"), nullptr, L"Edit", nullptr), L"30");
    pump();
    EXPECT_EQ(model.text("Text2"), "Истина");
    EXPECT_EQ(model.text("Combo4"), "30") << "a combo box takes a text its list lacks";
}

TEST_F(WindowBinding, PickFromTheListReachesTheModel) {
    HWND combo = control("Combo5");
    SendMessageW(combo, CB_SETCURSEL, 3, 0);
    // What the list sends when the user picks an entry.
    SendMessageW(window.handle(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(combo), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(combo));
    EXPECT_EQ(model.text("Combo5"), "D");
}

TEST_F(WindowBinding, ModelChangesReachTheControlsWithoutEcho) {
    std::map<std::string, int> changes;
    const auto subscription = model.subscribe([&changes](std::string_view name) { ++changes[std::string(name)]; });
    model.setText("Text1", "150,5");
    model.setText("Combo5", "Z");
    model.setText("Combo1", "3");
    pump();
    EXPECT_EQ(windowText(control("Text1")), "150,5");
    EXPECT_EQ(windowText(control("Combo5")), "Z");
    EXPECT_EQ(SendMessageW(control("Combo1"), CB_GETCURSEL, 0, 0), 2) << "the list follows the text";
    EXPECT_EQ(changes, (std::map<std::string, int>{{"Combo1", 1}, {"Combo5", 1}, {"Text1", 1}}));
}

}  // namespace
}  // namespace cabledraw::win32::testing
