#pragma once
// The program's command line: the options and the actions, in the order
// given, checked before anything runs.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace cabledraw::headless {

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

// A command line the program cannot run: an unknown option, a missing or
// malformed argument, an unknown control, a value the control cannot take.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The options of `args` (the arguments after the program's name); fails
// with UsageError, whose text says what is wrong.
Options parseCommandLine(std::span<const std::string_view> args);

}  // namespace cabledraw::headless
