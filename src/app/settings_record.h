#pragma once
// The 26 settings of Form1 in record order: the order settings files hold
// them in, which follows neither the layout nor the focus order.

#include <span>
#include <string_view>

namespace cabledraw::app {

// Which value of its control a setting is.
enum class SettingKind {
    Text,      // the text of a text box or combo box
    Check,     // the check value of a check box: 0, 1 or 2
    Selected,  // the selected state of an option button
};

struct SettingEntry {
    std::string_view control;  // "Combo3(0)", "Check1", "Option1(2)"
    SettingKind kind;
};

inline constexpr int kSettingCount = 26;

// Setting k of the record is element k - 1.
std::span<const SettingEntry, kSettingCount> settingsRecord();

}  // namespace cabledraw::app
