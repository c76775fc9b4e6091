#pragma once
// What one run is asked to do: the office it works on, the actions in the
// order given, and what it prints at its end. The command line fills it in;
// the session runs it.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace cabledraw::session {

// `--set NAME=VALUE`: set a control as the user would.
struct SetAction {
    std::string control;  // a control name of the control table
    std::string value;    // checked against the control's kind
};

// `--click NAME`: press a button.
struct ClickAction {
    std::string button;  // the control name, also when a caption was given
};

// `--answer VALUE`: queue the answer of the next file dialog.
struct AnswerAction {
    std::string answer;  // "cancel", "accept" or a path
};

using Action = std::variant<SetAction, ClickAction, AnswerAction>;

struct Options {
    bool headless = false;
    std::optional<std::filesystem::path> office;
    std::optional<std::filesystem::path> workbook;  // a .xlsx the simulated Excel opens
    std::vector<Action> actions;
    bool printSettings = false;
    bool stats = false;
    std::int64_t failAt = 0;  // 0: no call fails
    std::optional<std::filesystem::path> render;
    std::optional<std::string> locale;
    // --check-office: the applications' members tried instead of the
    // actions, with --report FILE a copy of what it prints.
    bool checkOffice = false;
    std::optional<std::filesystem::path> report;
};

}  // namespace cabledraw::session
