// Runs on a .xlsx workbook: what cannot be opened stops the run before
// anything is written, and what the commands change is saved into the file.

#include <gtest/gtest.h>

#include <filesystem>

#include "program_run.h"
#include "support/file_bytes.h"

namespace cabledraw::cli::testing {
namespace {

std::string sourceFile(const std::string& path) {
    return cabledraw::testing::readFile(std::filesystem::path(CABLEDRAW_SOURCE_DIR) / path);
}

const std::string kJournal = "samples/office/journal.xlsx";

TEST(WorkbookRun, WhatCannotBeOpenedStopsTheRunAndStaysAsItWas) {
    const struct {
        std::string bytes;
        std::string message;
    } cases[] = {
        {"№;Марка\n1;ВВГ\n", "cabledraw: j.xlsx: not a zip package"},
        {sourceFile("tests/xlsx/fixtures/journal.xls"), "cabledraw: j.xlsx: it is a binary workbook (.xls)"},
        {sourceFile("tests/xlsx/fixtures/journal.ods"), "cabledraw: j.xlsx: it is an OpenDocument file (.ods)"},
    };
    for (const auto& c : cases) {
        ProgramFolder folder;
        folder.write("j.xlsx", c.bytes);
        const auto result = folder.run({"--headless", "--workbook", "j.xlsx", "--click", "Старт"});
        EXPECT_EQ(result.status, 2) << c.message;
        EXPECT_EQ(result.err.substr(0, c.message.size()), c.message) << result.err;
        EXPECT_EQ(folder.read("j.xlsx"), c.bytes);
        EXPECT_EQ(folder.files(), std::set<std::string>{"j.xlsx"});
    }
    ProgramFolder folder;
    const auto missing = folder.run({"--headless", "--workbook", "none.xlsx"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.err, "cabledraw: none.xlsx: no such workbook file\n");
    const auto two = folder.run({"--headless", "a.xlsx", "--workbook", "b.xlsx"});
    EXPECT_EQ(two.status, 2) << two.err;
}

TEST(WorkbookRun, AReadOnlyWorkbookIsFoundAtOpening) {
    ProgramFolder folder;
    folder.write("j.xlsx", sourceFile(kJournal));
    std::filesystem::permissions(folder.path() / "j.xlsx", std::filesystem::perms::owner_read);
    const auto result = folder.run({"--headless", "--workbook", "j.xlsx", "--locale", "ru_RU", "--click", "Старт"});
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, "cabledraw: j.xlsx: the workbook is read-only\n");
    EXPECT_EQ(result.out, "") << "no command ran";
}

TEST(WorkbookRun, ACommandsChangesAreSavedIntoTheFile) {
    ProgramFolder folder;
    folder.write("j.xlsx", sourceFile(kJournal));
    // The file alone on the command line is the workbook, as a desktop
    // passes it.
    const auto result = folder.run({"--headless", "j.xlsx", "--locale", "ru_RU", "--click", "Старт", "--stats"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_NE(folder.read("j.xlsx"), sourceFile(kJournal));
    EXPECT_EQ(folder.files(), std::set<std::string>{"j.xlsx"}) << "no temporary left";

    // Nothing changed, nothing written.
    const std::string after = folder.read("j.xlsx");
    const auto again = folder.run({"--headless", "--workbook", "j.xlsx", "--print-settings"});
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(folder.read("j.xlsx"), after);
}

}  // namespace
}  // namespace cabledraw::cli::testing
