#include "frontends/headless/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cabledraw::headless {
namespace {

using session::AnswerAction;
using session::ClickAction;
using session::Options;
using session::SetAction;

Options parse(std::vector<std::string_view> args) { return parseCommandLine(args); }

TEST(ParseCommandLine, KeepsTheActionsInOrder) {
    const Options options = parse({"--headless", "--set", "Combo3(0)=5", "--answer", "accept", "--click", "Нарисовать",
                                   "--set", "Text2=a=b", "--click", "Command7", "--set", "Text5="});
    EXPECT_TRUE(options.headless);
    ASSERT_EQ(options.actions.size(), 6u);
    const auto& set = std::get<SetAction>(options.actions[0]);
    EXPECT_EQ(set.control, "Combo3(0)");
    EXPECT_EQ(set.value, "5");
    EXPECT_EQ(std::get<AnswerAction>(options.actions[1]).answer, "accept");
    EXPECT_EQ(std::get<ClickAction>(options.actions[2]).button, "Command2") << "a caption names its button";
    EXPECT_EQ(std::get<SetAction>(options.actions[3]).value, "a=b");
    EXPECT_EQ(std::get<ClickAction>(options.actions[4]).button, "Command7");
    EXPECT_EQ(std::get<SetAction>(options.actions[5]).value, "");
}

TEST(ParseCommandLine, ReadsTheOtherOptions) {
    const Options options = parse({"--office", "state", "--print-settings", "--stats", "--fail-at", "12", "--render",
                                   "out", "--locale", "ru_RU"});
    EXPECT_FALSE(options.headless);
    EXPECT_EQ(options.office, std::filesystem::path("state"));
    EXPECT_TRUE(options.printSettings);
    EXPECT_TRUE(options.stats);
    EXPECT_EQ(options.failAt, 12);
    EXPECT_EQ(options.render, std::filesystem::path("out"));
    EXPECT_EQ(options.locale, std::optional<std::string>("ru_RU"));
    EXPECT_TRUE(options.actions.empty());
}

TEST(ParseCommandLine, RejectsWhatItCannotRun) {
    struct Case {
        const char* name;
        std::vector<std::string_view> args;
        const char* mentions;
    };
    const Case cases[] = {
        {"unknown_option", {"--headless", "--frobnicate"}, "--frobnicate"},
        {"missing_argument", {"--office"}, "--office"},
        {"set_without_equals", {"--set", "Text2"}, "NAME=VALUE"},
        {"set_unknown_control", {"--set", "Text99=1"}, "Text99"},
        {"set_label", {"--set", "Label1=x"}, "Label1"},
        {"set_button", {"--set", "Command2=1"}, "Command2"},
        {"check_out_of_range", {"--set", "Check1=5"}, "Check1"},
        {"check_not_a_digit", {"--set", "Check2=yes"}, "Check2"},
        {"option_two", {"--set", "Option1(1)=2"}, "Option1(1)"},
        {"click_unknown", {"--click", "Command8"}, "Command8"},
        {"click_a_text_box", {"--click", "Text1"}, "Text1"},
        {"fail_at_zero", {"--fail-at", "0"}, "--fail-at"},
        {"fail_at_word", {"--fail-at", "ten"}, "ten"},
        {"unknown_locale", {"--locale", "xx_YY"}, "xx_YY"},
    };
    for (const auto& c : cases) {
        try {
            parseCommandLine(c.args);
            ADD_FAILURE() << c.name << " was accepted";
        } catch (const UsageError& e) {
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << c.name << ": " << e.what();
        }
    }
}

}  // namespace
}  // namespace cabledraw::headless
