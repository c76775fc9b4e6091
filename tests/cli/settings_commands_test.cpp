// "Сохр. настр." and "Загр. настр." as a user of the program sees them.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/ansi_code_page.h"
#include "program_run.h"

namespace cabledraw::cli {
namespace {

using testing::linesOf;
using testing::RunResult;

namespace fs = std::filesystem;

const platform::Windows1251 kCodePage;
const std::string kNotSaved = "message: Настройки не сохранены";

// The program folder, with every run headless.
class ProgramCopy : public testing::ProgramFolder {
public:
    const std::filesystem::path& folder() const { return path(); }
    // Hides the base's run, so the call has to be qualified; a plain run(args) would call this one
    // again without end. The option goes into a copy, not into the caller's vector.
    RunResult run(std::vector<std::string> args) const {
        args.insert(args.begin(), "--headless");
        return ProgramFolder::run(args);
    }
};

// The lines --print-settings printed, NAME=VALUE.
std::vector<std::string> settingsOf(const RunResult& run) {
    std::vector<std::string> settings;
    // rfind with position 0 can match at the start only, so a value that holds one of these words
    // further on is kept.
    for (const auto& line : linesOf(run.out))
        if (line.rfind("message: ", 0) != 0 && line.rfind("dialog: ", 0) != 0) settings.push_back(line);
    return settings;
}

int countLines(const std::string& text, const std::string& prefix) {
    int count = 0;
    for (const auto& line : linesOf(text)) count += line.rfind(prefix, 0) == 0;
    return count;
}

// Values 1 to 26 in record order, none of them initial; the controls as --set names them.
const std::vector<std::pair<std::string, std::string>> kChanged = {
    {"Combo1", "5"},        {"Combo2", "6"},         {"Combo3(0)", "1"},    {"Combo3(1)", "3"}, {"Combo3(2)", "4"},
    {"Combo3(3)", "5"},     {"Combo3(4)", "6"},      {"Combo4", "12"},      {"Check1", "0"},    {"Text1", "150,5"},
    {"Text3", "600"},       {"Text4", "700"},        {"Option1(0)", "0"},   {"Option1(1)", "1"}, {"Option1(2)", "0"},
    {"Text5", "шаблон.vst"}, {"Text2", "Лист «1»"}, {"Check2", "2"},       {"Check3", "1"},    {"Text6", "3"},
    {"Text7", "Свод"},      {"Text8", "Итог"},       {"Text9", "Данные"},   {"Text10", "t"},    {"Text11", "5"},
    {"Combo5", "B"},
};

// Makes one --set pair for each changed control but Option1(0) and Option1(2), whose value is 0:
// 24 pairs for 26 values.
std::vector<std::string> setAllChanged() {
    std::vector<std::string> args;
    for (const auto& [name, value] : kChanged) {
        if (name.rfind("Option1", 0) == 0 && value == "0") continue;  // selecting one clears the others
        args.insert(args.end(), {"--set", name + "=" + value});
    }
    return args;
}

// A settings file as the save writes it, from 26 value texts, in the code page.
std::string settingsFile(const std::vector<std::string>& values) {
    std::string text = "\"\r\n";
    for (const auto& value : values) text += value + "\r\n";
    text += "\r\n\"\r\n";
    return kCodePage.fromUtf8(text).value();
}

std::vector<std::string> changedValues() {
    std::vector<std::string> values;
    for (const auto& setting : kChanged) values.push_back(setting.second);
    return values;
}

// Runs the program twice on one folder. The first run sets the controls, accepts the proposed name
// and saves; the second is given no --set, so the changed values it prints can only come from
// default.nnn.
TEST(SaveSettings, AcceptingWritesDefaultNnnThatTheNextStartRestores) {
    ProgramCopy program;
    program.write("default.fnv", "TEMPLATE CONTENT THAT MUST NOT SURVIVE\r\n");
    std::vector<std::string> args = setAllChanged();
    args.insert(args.end(), {"--answer", "accept", "--click", "Сохр. настр.", "--print-settings"});
    const RunResult saved = program.run(args);
    ASSERT_EQ(saved.status, 0) << saved.err;
    EXPECT_EQ(countLines(saved.out, "dialog: save"), 1) << saved.out;
    EXPECT_EQ(countLines(saved.out, "message: "), 0) << saved.out;
    EXPECT_EQ(saved.err, "");

    EXPECT_EQ(program.read("default.nnn"), settingsFile(changedValues()));
    EXPECT_EQ(program.files(), (std::set<std::string>{"default.fnv", "default.nnn"}));

    const RunResult restarted = program.run({"--print-settings"});
    EXPECT_EQ(settingsOf(restarted), settingsOf(saved));
    // The 26 values and the Combo4.Enabled line after them.
    EXPECT_EQ(settingsOf(restarted).size(), 27u);
}

TEST(SaveSettings, ReplacesAnExistingFileKeepingItsPermissions) {
    ProgramCopy program;  // no default.fnv: an existing file does not need it
    program.write("mine.nnn", "OLD SETTINGS\r\n");
    fs::permissions(program.folder() / "mine.nnn", fs::perms::owner_read | fs::perms::owner_write);
    const RunResult run = program.run({"--answer", "mine", "--click", "Command4"});
    EXPECT_EQ(countLines(run.out, "message: "), 0) << run.out << run.err;
    const std::string written = program.read("mine.nnn");
    // No --set was given, so the first value is the one Combo1 starts with, 2. The five characters
    // are the quote, CR, LF, 2 and CR; the last CR shows that the value is 2 and not, say, 20.
    EXPECT_EQ(written.substr(0, 5), "\"\r\n2\r") << written;
    EXPECT_EQ(written.find("OLD"), std::string::npos);
    // Owner-only access is narrower than what a new file gets under a usual umask, so a
    // replacement that did not carry the old mode over would show here.
    EXPECT_EQ(fs::status(program.folder() / "mine.nnn").permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(program.files(), (std::set<std::string>{"mine.nnn"}));
}

// Marked read-only, a settings file is one its owner keeps as it is: even
// the superuser, whom the system would let write it, does not replace it.
TEST(SaveSettings, AReadOnlyFileKeepsItsSettings) {
    ProgramCopy program;
    program.write("mine.nnn", "OLD SETTINGS\r\n");
    fs::permissions(program.folder() / "mine.nnn", fs::perms::owner_read | fs::perms::group_read);
    const RunResult run = program.run({"--answer", "mine", "--click", "Command4"});
    fs::permissions(program.folder() / "mine.nnn", fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(linesOf(run.out), (std::vector<std::string>{"dialog: save", kNotSaved}));
    EXPECT_NE(run.err.find("read-only"), std::string::npos) << run.err;
    EXPECT_EQ(program.read("mine.nnn"), "OLD SETTINGS\r\n");
    EXPECT_EQ(program.files(), (std::set<std::string>{"mine.nnn"}));
}

// One way for a save to fail. The name becomes part of the test's name, so it must be unique in
// the table and hold letters, digits and underscores only.
struct SaveFailureCase {
    const char* name;
    std::map<std::string, std::string> files;  // in the program folder before the run
    std::vector<std::string> args;             // before the click
};

// Cancelling and having no answer ready fail alike. A new file needs default.fnv in the folder, so
// the cases that fail for another reason supply it. In the code page cases the text has no
// Windows-1251 code; where default.nnn is already there, its old bytes have to survive.
const SaveFailureCase kSaveFailureCases[] = {
    {"cancelled", {{"default.fnv", "T"}}, {"--answer", "cancel"}},
    {"no_answer_queued", {{"default.fnv", "T"}}, {}},
    {"new_file_without_default_fnv", {}, {"--answer", "new"}},
    {"folder_that_does_not_exist", {{"default.fnv", "T"}}, {"--answer", "missing/new"}},
    {"character_the_code_page_lacks", {{"default.fnv", "T"}, {"default.nnn", "OLD\r\n"}},
     {"--set", "Text2=日本", "--answer", "accept"}},
    {"character_the_code_page_lacks_in_a_new_file", {{"default.fnv", "T"}}, {"--set", "Text7=Ω", "--answer", "new"}},
};

class SaveSettingsFailure : public ::testing::TestWithParam<SaveFailureCase> {};

TEST_P(SaveSettingsFailure, ShowsTheMessageAndLeavesTheFolderAsItWas) {
    const auto& c = GetParam();
    ProgramCopy program;
    std::set<std::string> before;
    for (const auto& [name, bytes] : c.files) {
        program.write(name, bytes);
        before.insert(name);
    }
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--click", "Command4"});
    const RunResult run = program.run(args);
    // A save that fails does not make the run fail: the status stays 0, and the failure shows in
    // the message and the error line.
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(linesOf(run.out), (std::vector<std::string>{"dialog: save", kNotSaved}));
    EXPECT_EQ(countLines(run.err, "error: Сохр. настр.: "), 1) << run.err;
    EXPECT_EQ(program.files(), before) << "no new file, no temporary file";
    for (const auto& [name, bytes] : c.files) EXPECT_EQ(program.read(name), bytes) << name;
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveSettingsFailure, ::testing::ValuesIn(kSaveFailureCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SaveSettings, FolderThatCannotBeWrittenKeepsTheOldFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    ProgramCopy program;
    program.write("default.nnn", "OLD\r\n");
    // Only the folder loses its write bit; default.nnn itself stays writable, so writing straight
    // into it would succeed. The message expected below means that the save has to create or
    // rename a file in the folder.
    fs::permissions(program.folder(), fs::perms::owner_write, fs::perm_options::remove);
    const RunResult run = program.run({"--answer", "accept", "--click", "Command4"});
    // Write access has to come back, or the entries of the folder could not be removed.
    fs::permissions(program.folder(), fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(countLines(run.out, kNotSaved), 1) << run.out;
    EXPECT_EQ(program.read("default.nnn"), "OLD\r\n");
    EXPECT_EQ(program.files(), (std::set<std::string>{"default.nnn"}));
}

// One file to load and how far the load gets. The first appliedValues settings are expected from
// kChanged, the other values as a fresh start shows them.
struct LoadCase {
    const char* name;
    std::optional<std::string> file;  // "my.nnn" in the program folder
    std::vector<std::string> args;    // before the click
    int appliedValues;                // values 1 to N of kChanged end up loaded
    bool combo4Enabled;
};

std::string withLine(int number, const std::string& text) {
    std::vector<std::string> values = changedValues();
    values[number - 2] = text;
    return settingsFile(values);
}

std::string thirtyOneLines() {
    std::string text = settingsFile(changedValues());
    // The 29 lines of a whole file and two empty ones make 31.
    return text + "\r\n\r\n";
}

const LoadCase kLoadCases[] = {
    {"whole_file", settingsFile(changedValues()), {"--answer", "my"}, 26, true},
    {"line_20_not_a_number_stops_there", withLine(20, "x"), {"--answer", "my.nnn"}, 18, true},
    {"line_10_not_a_number_stops_before_check1", withLine(10, "x"), {"--answer", "my"}, 8, false},
    {"more_than_30_lines", thirtyOneLines(), {"--answer", "my"}, 0, false},
    {"cancelled", settingsFile(changedValues()), {"--answer", "cancel"}, 0, false},
    {"no_answer_queued", settingsFile(changedValues()), {}, 0, false},
    {"file_that_does_not_exist", std::nullopt, {"--answer", "nothere"}, 0, false},
};

class LoadSettings : public ::testing::TestWithParam<LoadCase> {};

TEST_P(LoadSettings, AppliesUpToTheFirstValueThatCannotBeAppliedAndShowsNothing) {
    const auto& c = GetParam();
    ProgramCopy program;
    const std::vector<std::string> initial = settingsOf(program.run({"--print-settings"}));
    ASSERT_EQ(initial.size(), 27u);
    if (c.file) program.write("my.nnn", *c.file);
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--click", "Загр. настр.", "--print-settings"});
    const RunResult run = program.run(args);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(countLines(run.out, "dialog: open"), 1) << run.out;
    // Unlike a failed save, a load that stops early or finds no file shows no message; the printed
    // settings tell how far it got.
    EXPECT_EQ(countLines(run.out, "message: "), 0) << run.out;

    std::vector<std::string> expected = initial;
    // The settings are printed in the order of kChanged, so index k is the same control in both.
    // With 8 applied values, indexes 0 to 7 are replaced and 8 to 25 stay initial.
    for (int k = 0; k < c.appliedValues; ++k) expected[k] = kChanged[k].first + "=" + kChanged[k].second;
    expected[26] = std::string("Combo4.Enabled=") + (c.combo4Enabled ? "1" : "0");
    EXPECT_EQ(settingsOf(run), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, LoadSettings, ::testing::ValuesIn(kLoadCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LoadSettings, OpensInTheProgramFolderWithNoNameProposed) {
    ProgramCopy program;
    // The start restores default.nnn, which puts Combo1 at 5, and --set then makes it 9. Had the
    // dialog proposed default.nnn, accept would have chosen it and Combo1 would be 5 again.
    program.write("default.nnn", settingsFile(changedValues()));
    // "accept" with no name proposed chooses nothing.
    const RunResult run = program.run({"--set", "Combo1=9", "--answer", "accept", "--click", "Command5", "--print-settings"});
    EXPECT_EQ(settingsOf(run).front(), "Combo1=9");
    EXPECT_EQ(countLines(run.out, "message: "), 0) << run.out;
}

}  // namespace
}  // namespace cabledraw::cli
