#include "dialogs/scripted_dialog_library.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "automation/automation_error.h"
#include "dialogs/common_dlg.h"

namespace cabledraw::dialogs {
namespace {

using namespace std::string_literals;

const platform::Windows1251 kCodePage;

// A path as the system writes it: the library normalises to its separator.
std::string native(std::string path) {
#ifdef _WIN32
    std::replace(path.begin(), path.end(), '/', '\\');
#endif
    return path;
}

std::vector<std::string> native(std::vector<std::string> paths) {
    for (auto& path : paths) path = native(path);
    return paths;
}

struct AnswerCase {
    const char* name;
    std::vector<std::string> answers;
    const char* fileName;  // proposed
    std::int32_t openFlags;
    std::int32_t bufferSize;
    std::optional<std::string> expectedFileName;  // nothing: cancelled
    std::optional<std::int32_t> expectedError;
    std::vector<std::string> expectedList;
};

const AnswerCase kAnswerCases[] = {
    {"accept_adds_the_extension", {"accept"}, "default", 0, 20000, "/prog/default.nnn", {}, {"/prog", "default.nnn"}},
    {"accept_keeps_an_extension", {"accept"}, "old.txt", 0, 20000, "/prog/old.txt", {}, {"/prog", "old.txt"}},
    {"relative_path", {"sub/my"}, "default", 0, 20000, "/prog/sub/my.nnn", {}, {"/prog/sub", "my.nnn"}},
    {"parent_folder", {"../up.nnn"}, "", 0, 20000, "/up.nnn", {}, {"", "up.nnn"}},
    {"absolute_path", {"/elsewhere/Настройки"}, "default", 0, 20000, "/elsewhere/Настройки.nnn", {},
     {"/elsewhere", "Настройки.nnn"}},
    {"cancel", {"cancel"}, "default", 0, 20000, std::nullopt, {}, {}},
    {"no_answer_left", {}, "default", 0, 20000, std::nullopt, {}, {}},
    {"accept_with_no_name", {"accept"}, "", 0, 20000, std::nullopt, {}, {}},
    {"buffer_too_small", {"accept"}, "default", 0, 12, std::nullopt, 20476, {}},
    {"quoted_names_in_one_name_dialog", {"\"a\" \"b\""}, "", 0, 20000, "/prog/\"a\" \"b\".nnn", {},
     {"/prog", "\"a\" \"b\".nnn"}},
    {"multiple_selection", {"\"a\" \"b.txt\""}, "", kOpenAllowMultiSelect, 20000,
     "/prog\0a.nnn\0b.txt"s, {}, {"/prog", "a.nnn", "b.txt"}},
    {"one_of_a_multiple_selection", {"\"a\""}, "", kOpenAllowMultiSelect, 20000, "/prog/a.nnn", {}, {"/prog", "a.nnn"}},
};

class ScriptedFileDialog : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(ScriptedFileDialog, AnswersAsQueued) {
    const auto& c = GetParam();
    std::deque<std::string> answers(c.answers.begin(), c.answers.end());
    std::ostringstream out;
    ScriptedDialogLibrary library(answers, out, kCodePage);
    CommonDlg dlg(library, kCodePage);
    dlg.Filter = "Файлы настроек Visio (*.nnn)|*.nnn";
    dlg.DefaultExt = "nnn";
    dlg.InitDir = "/prog/";
    dlg.FileName = c.fileName;
    dlg.OpenFlags = c.openFlags;
    dlg.FileNameBufferSize = c.bufferSize;
    dlg.CancelError = true;
    std::optional<std::int32_t> error;
    try {
        dlg.ShowSave();
    } catch (const automation::AutomationError& failure) {
        error = failure.number();
    }
    EXPECT_EQ(out.str(), "dialog: save\n");
    EXPECT_TRUE(answers.empty());
    if (c.expectedFileName) {
        ASSERT_FALSE(error.has_value()) << *error;
        EXPECT_EQ(dlg.FileName.substr(0, c.expectedFileName->size()), native(*c.expectedFileName));
        EXPECT_EQ(dlg.FileList(), native(c.expectedList));
        EXPECT_EQ(dlg.FilterIndex, 1);
    } else {
        EXPECT_EQ(error, c.expectedError.value_or(32755));
        EXPECT_EQ(dlg.FileName, c.fileName);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ScriptedFileDialog, ::testing::ValuesIn(kAnswerCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ScriptedDialogLibrary, TakesAnswersInOrderAndNamesEachDialog) {
    std::deque<std::string> answers{"first.nnn", "cancel"};
    std::ostringstream out;
    ScriptedDialogLibrary library(answers, out, kCodePage);
    CommonDlg open(library, kCodePage);
    open.InitDir = "/prog";
    open.ShowOpen();
    EXPECT_EQ(open.FileName, native("/prog/first.nnn"));
    EXPECT_EQ(open.FileTitle, "first.nnn");
    EXPECT_EQ(open.FileOffset(), 6);
    EXPECT_EQ(open.FileExtOffset(), 12);
    CommonDlg save(library, kCodePage);
    save.FileName = "kept";
    save.ShowSave();  // cancelled, CancelError false
    EXPECT_EQ(save.FileName, "kept");
    EXPECT_EQ(out.str(), "dialog: open\ndialog: save\n");
}

TEST(ScriptedDialogLibrary, ReportsAnExtensionOtherThanTheDefault) {
    for (const auto& [answer, different] : {std::pair{"a.txt", true}, std::pair{"a.NNN", false}, std::pair{"a", false}}) {
        std::deque<std::string> answers{answer};
        std::ostringstream out;
        ScriptedDialogLibrary library(answers, out, kCodePage);
        CommonDlg dlg(library, kCodePage);
        dlg.DefaultExt = "nnn";
        dlg.InitDir = "/prog";
        dlg.ShowOpen();
        EXPECT_EQ((dlg.Flags & kOpenExtensionDifferent) != 0, different) << answer;
    }
}

TEST(ScriptedDialogLibrary, RefusesARecordOfAnotherSize) {
    std::deque<std::string> answers{"accept"};
    std::ostringstream out;
    ScriptedDialogLibrary library(answers, out, kCodePage);
    OPENFILENAMEA record{};
    record.lStructSize = 76 + 1;
    EXPECT_EQ(library.GetOpenFileNameA(&record), 0);
    EXPECT_EQ(library.CommDlgExtendedError(), kStructSizeError);
    EXPECT_EQ(out.str(), "") << "a refused record shows no dialog";
    EXPECT_EQ(answers.size(), 1u);
}

TEST(ScriptedDialogLibrary, CancelsColourAndFontWithoutTakingAnAnswer) {
    std::deque<std::string> answers{"accept"};
    std::ostringstream out;
    ScriptedDialogLibrary library(answers, out, kCodePage);
    CommonDlg dlg(library, kCodePage);
    dlg.CancelError = true;
    EXPECT_THROW(dlg.ShowColor(), automation::AutomationError);
    EXPECT_THROW(dlg.ShowFont(), automation::AutomationError);
    EXPECT_EQ(library.CommDlgExtendedError(), 0u);
    EXPECT_EQ(answers.size(), 1u);
}

}  // namespace
}  // namespace cabledraw::dialogs
