#include "frontends/headless/command_line.h"

#include <charconv>

#include "app/control_table.h"
#include "platform/number_locale.h"
#include "platform/utf8_path.h"

namespace cabledraw::headless {

using session::AnswerAction;
using session::ClickAction;
using session::Options;
using session::SetAction;

namespace {

using app::ControlKind;

const app::ControlEntry* findControl(std::string_view name) {
    for (const auto& tableRow : app::controlTable())
        if (tableRow.name == name) return &tableRow;
    return nullptr;
}

SetAction parseSet(std::string_view argument) {
    const auto equals = argument.find('=');
    if (equals == std::string_view::npos || equals == 0)
        throw UsageError("--set needs NAME=VALUE, not \"" + std::string(argument) + "\"");
    SetAction action{std::string(argument.substr(0, equals)), std::string(argument.substr(equals + 1))};
    const app::ControlEntry* tableRow = findControl(action.control);
    if (!tableRow) throw UsageError("--set: unknown control \"" + action.control + "\"");
    switch (tableRow->kind) {
    case ControlKind::TextBox:
    case ControlKind::ComboBox:
        break;
    case ControlKind::CheckBox:
        if (action.value != "0" && action.value != "1" && action.value != "2")
            throw UsageError("--set: " + action.control + " takes 0, 1 or 2, not \"" + action.value + "\"");
        break;
    case ControlKind::OptionButton:
        if (action.value != "0" && action.value != "1")
            throw UsageError("--set: " + action.control + " takes 1 or 0, not \"" + action.value + "\"");
        break;
    default:
        throw UsageError("--set: " + action.control + " has no value to set");
    }
    return action;
}

ClickAction parseClick(std::string_view argument) {
    for (const auto& tableRow : app::controlTable())
        if (tableRow.kind == ControlKind::Button && (tableRow.name == argument || tableRow.caption == argument))
            return ClickAction{tableRow.name};
    throw UsageError("--click: no button \"" + std::string(argument) + "\"");
}

std::int64_t parseFailAt(std::string_view argument) {
    std::int64_t ordinal = 0;
    const auto [end, error] = std::from_chars(argument.data(), argument.data() + argument.size(), ordinal);
    if (error != std::errc() || end != argument.data() + argument.size() || ordinal < 1)
        throw UsageError("--fail-at needs a whole number from 1, not \"" + std::string(argument) + "\"");
    return ordinal;
}

std::string parseLocale(std::string_view argument) {
    try {
        platform::NumberLocale::named(argument);
    } catch (const std::invalid_argument& e) {
        throw UsageError(std::string("--locale: ") + e.what());
    }
    return std::string(argument);
}

std::filesystem::path parseWorkbook(const Options& options, std::string_view argument) {
    if (options.workbook) throw UsageError("one workbook at a time, not also \"" + std::string(argument) + "\"");
    return platform::pathFromUtf8(argument);
}

}  // namespace

Options parseCommandLine(std::span<const std::string_view> args) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view option = args[i];
        // The argument of an option that takes one.
        auto argument = [&]() -> std::string_view {
            if (i + 1 >= args.size()) throw UsageError(std::string(option) + " needs an argument");
            return args[++i];
        };
        if (option == "--headless") options.headless = true;
        else if (option == "--office") options.office = platform::pathFromUtf8(argument());
        else if (option == "--set") options.actions.emplace_back(parseSet(argument()));
        else if (option == "--click") options.actions.emplace_back(parseClick(argument()));
        else if (option == "--answer") options.actions.emplace_back(AnswerAction{std::string(argument())});
        else if (option == "--print-settings") options.printSettings = true;
        else if (option == "--stats") options.stats = true;
        else if (option == "--fail-at") options.failAt = parseFailAt(argument());
        else if (option == "--render") options.render = platform::pathFromUtf8(argument());
        else if (option == "--locale") options.locale = parseLocale(argument());
        else if (option == "--check-office") options.checkOffice = true;
        else if (option == "--report") options.report = platform::pathFromUtf8(argument());
        else if (option == "--workbook") options.workbook = parseWorkbook(options, argument());
        // A file named alone, as a desktop opens a program on a file.
        else if (!option.starts_with("-")) options.workbook = parseWorkbook(options, option);
        else throw UsageError("unknown option \"" + std::string(option) + "\"");
    }
    if (options.report && !options.checkOffice) throw UsageError("--report goes with --check-office");
    if (options.checkOffice && !options.actions.empty())
        throw UsageError("--check-office runs no --set, --click or --answer");
    return options;
}

}  // namespace cabledraw::headless
