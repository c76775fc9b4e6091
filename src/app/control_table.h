#pragma once
// The window as data: every control of Form1 with its kind, container,
// caption or initial text, geometry in twips, place in the focus order and
// list. Every front end builds its widgets from this one table.

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace cabledraw::app {

enum class ControlKind { Label, TextBox, Frame, Button, CheckBox, OptionButton, ComboBox };

struct TwipsRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct ControlEntry {
    std::string name;       // "Text1", "Combo3(0)", "Option1(2)"
    ControlKind kind;
    std::string container;  // "" for the window's client area, else a frame's name
    std::string caption;    // caption, or the initial text of a text or combo box
    TwipsRect rect;
    int tabIndex;
    std::vector<std::string> list;  // combo boxes only
};

inline constexpr std::string_view kWindowCaption = "Excel";
inline constexpr int kClientWidthTwips = 7455;
inline constexpr int kClientHeightTwips = 4110;

// "Нарисовать": the window saves the drawings after each of its presses.
inline constexpr std::string_view kDrawButton = "Command2";

// All controls, in the order of the table (containers before their children).
const std::vector<ControlEntry>& controlTable();

// The control named `name`; fails with std::out_of_range for an unknown name.
const ControlEntry& controlEntry(std::string_view name);

// True for a control that takes the keyboard focus (labels and frames never do).
bool takesFocus(ControlKind kind);

// The focusable controls in focus order, lowest tab place first.
std::vector<const ControlEntry*> focusOrder();

}  // namespace cabledraw::app
