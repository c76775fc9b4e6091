// The program as a user runs it: copied alone into a folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "program_run.h"

namespace cabledraw::cli::testing {
namespace {

const std::vector<std::string> kInitialSettings = {
    "Combo1=2",      "Combo2=4",      "Combo3(0)=2",      "Combo3(1)=7",  "Combo3(2)=8",      "Combo3(3)=-2",
    "Combo3(4)=-1",  "Combo4=19",     "Check1=1",         "Text1=199,68", "Text3=659",        "Text4=708,75",
    "Option1(0)=1",  "Option1(1)=0",  "Option1(2)=0",     "Text5=velmora.vst", "Text2=cab",   "Check2=1",
    "Check3=0",      "Text6=2",       "Text7=tab1",       "Text8=tab2",   "Text9=cab",        "Text10=tab",
    "Text11=0",      "Combo5=A",      "Combo4.Enabled=0",
};

TEST(Program, PrintsTheInitialSettingsWithoutADefaultFile) {
    ProgramFolder folder;
    const auto result = folder.run({"--headless", "--print-settings"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(linesOf(result.out), kInitialSettings);
    EXPECT_EQ(result.err, "");
}

TEST(Program, LoadsTheDefaultFileBesideItself) {
    ProgramFolder folder;
    // Windows-1251: "Лист" in Text2, "Истина" kept as a text in Text7.
    folder.write("default.nnn",
                 "\"\r\n3\r\n5\r\n1\r\n2\r\n3\r\n4\r\n5\r\n21\r\n0\r\n150,5\r\n600\r\n700\r\n0\r\n0\r\n1\r\n"
                 "t.vst\r\n\xCB\xE8\xF1\xF2\r\n0\r\n1\r\n3\r\n\xC8\xF1\xF2\xE8\xED\xE0\r\nb\r\nc\r\nd\r\n4\r\nH\r\n\r\n\"\r\n");
    const auto result = folder.run({"--headless", "--print-settings"});
    EXPECT_EQ(result.status, 0) << result.err;
    const std::vector<std::string> expected = {
        "Combo1=3",     "Combo2=5",     "Combo3(0)=1", "Combo3(1)=2",  "Combo3(2)=3",  "Combo3(3)=4",
        "Combo3(4)=5",  "Combo4=21",    "Check1=0",    "Text1=150,5",  "Text3=600",    "Text4=700",
        "Option1(0)=0", "Option1(1)=0", "Option1(2)=1", "Text5=t.vst", "Text2=Лист",   "Check2=0",
        "Check3=1",     "Text6=3",      "Text7=Истина", "Text8=b",     "Text9=c",      "Text10=d",
        "Text11=4",     "Combo5=H",     "Combo4.Enabled=1",
    };
    EXPECT_EQ(linesOf(result.out), expected);
}

TEST(Program, SetsControlsAsTheUserWould) {
    ProgramFolder folder;
    const auto result = folder.run({"--headless", "--set", "Check1=0", "--set", "Combo4=30", "--set", "Option1(1)=1",
                                    "--set", "Text2=Кабели", "--set", "Combo5=Z", "--print-settings"});
    EXPECT_EQ(result.status, 0) << result.err;
    auto expected = kInitialSettings;
    expected[7] = "Combo4=30";
    expected[8] = "Check1=0";
    expected[12] = "Option1(0)=0";
    expected[13] = "Option1(1)=1";
    expected[16] = "Text2=Кабели";
    expected[25] = "Combo5=Z";
    expected[26] = "Combo4.Enabled=1";
    EXPECT_EQ(linesOf(result.out), expected);
}

TEST(Program, CloseStopsTheRemainingActions) {
    ProgramFolder folder;
    const auto result = folder.run({"--headless", "--set", "Text6=7", "--click", "Закрыть", "--set", "Text6=9",
                                    "--print-settings", "--stats"});
    EXPECT_EQ(result.status, 0) << result.err;
    const auto lines = linesOf(result.out);
    ASSERT_EQ(lines.size(), 28u) << result.out;
    EXPECT_EQ(lines[19], "Text6=7");
    EXPECT_EQ(lines[27], "calls: excel=0 visio=0");
}

TEST(Program, AFailingCommandPrintsAnErrorLineAndTheRunGoesOn) {
    ProgramFolder folder;
    const auto result = folder.run({"--headless", "--click", "считать", "--set", "Text6=5", "--print-settings"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err.rfind("error: ", 0), 0u) << result.err;
    EXPECT_EQ(linesOf(result.out).at(19), "Text6=5");
}

TEST(Program, SavedSettingsComeBackAtTheNextStart) {
    ProgramFolder folder;
    folder.write("default.fnv", "");
    const auto saved = folder.run({"--headless", "--set", "Text2=Истина", "--set", "Check3=1", "--answer", "accept",
                                   "--click", "Сохр. настр."});
    EXPECT_EQ(saved.status, 0) << saved.err;
    EXPECT_EQ(saved.out, "dialog: save\n");
    EXPECT_EQ(saved.err, "");

    const auto loaded = folder.run({"--headless", "--print-settings"});
    auto expected = kInitialSettings;
    expected[16] = "Text2=Истина";
    expected[18] = "Check3=1";
    EXPECT_EQ(linesOf(loaded.out), expected);
}

TEST(Program, AnAnswerServesOnlyTheDialogsAfterIt) {
    ProgramFolder folder;
    folder.write("default.fnv", "");
    const auto result = folder.run({"--headless", "--click", "Сохр. настр.", "--answer", "accept"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "dialog: save\nmessage: Настройки не сохранены\n");
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "default.nnn"));
}

TEST(Program, RefusesACommandLineItCannotRun) {
    const std::vector<std::vector<std::string>> cases = {
        {"--headless", "--bogus"},
        {"--headless", "--set", "Nothing=1"},
        {"--headless", "--set", "Check1=5"},
        {"--headless", "--click", "Печать"},
        {"--headless", "--fail-at"},
    };
    for (const auto& args : cases) {
        ProgramFolder folder;
        const auto result = folder.run(args);
        EXPECT_EQ(result.status, 2) << args.back();
        EXPECT_NE(result.err.find("cabledraw: "), std::string::npos) << result.err;
        EXPECT_EQ(result.out, "") << args.back();
    }
}

TEST(Program, HelpPrintsEveryOptionAndRunsNothing) {
    for (const char* help : {"--help", "-h"}) {
        ProgramFolder folder;
        const auto result = folder.run({help});
        EXPECT_EQ(result.status, 0) << help;
        EXPECT_EQ(result.err, "") << help;
        for (const char* option : {"--headless", "--office", "--workbook", "--drawing", "--stencil", "--render",
                                   "--check-office", "--report"})
            EXPECT_NE(result.out.find(option), std::string::npos) << help << " lacks " << option;
        EXPECT_FALSE(std::filesystem::exists(folder.path() / "default.nnn"));
    }
}

TEST(Program, AnInvalidStateFileStopsTheRunBeforeAnythingIsWritten) {
    const std::string visio = R"({"documents": [], "activeDocument": null})";
    const std::vector<std::string> invalidExcel = {"{ not json", R"({"workbook": 5})", ""};
    for (const auto& excel : invalidExcel) {
        ProgramFolder folder;
        folder.write("office/excel.json", excel);
        folder.write("office/visio.json", visio);
        const auto result = folder.run({"--headless", "--office", "office", "--set", "Text2=x", "--stats"});
        EXPECT_EQ(result.status, 2) << excel;
        EXPECT_NE(result.err.find("excel.json"), std::string::npos) << result.err;
        EXPECT_EQ(result.out, "") << excel;
        EXPECT_EQ(folder.read("office/excel.json"), excel);
        EXPECT_EQ(folder.read("office/visio.json"), visio);
    }
}

TEST(Program, AMissingOfficeFolderIsRefused) {
    ProgramFolder folder;
    const auto result = folder.run({"--headless", "--office", "no-such-folder"});
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find("no-such-folder"), std::string::npos) << result.err;
}

}  // namespace
}  // namespace cabledraw::cli::testing
