// Runs on a .xlsx workbook: what cannot be opened stops the run before
// anything is written, and what the commands change is saved into the file.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <optional>

#include "platform/document_lock.h"
#include "sim/package/package.h"
#include "program_run.h"
#include "support/file_bytes.h"
#include "support/shell_command.h"

namespace cabledraw::cli::testing {
namespace {

std::string sourceFile(const std::string& path) {
    return cabledraw::testing::readFile(std::filesystem::path(CABLEDRAW_SOURCE_DIR) / path);
}

const std::string kJournal = "samples/office/journal.xlsx";

// The sample journal with `from` in one part replaced by `to`.
std::string spoiledJournal(const char* part, const std::string& from, const std::string& to) {
    auto package = sim::package::Package::fromBytes(sourceFile(kJournal));
    std::string bytes = package.read(part);
    bytes.replace(bytes.find(from), from.size(), to);
    package.write(part, bytes);
    return package.toBytes();
}

TEST(WorkbookRun, WhatCannotBeOpenedStopsTheRunAndStaysAsItWas) {
    const struct {
        std::string bytes;
        std::string message;
    } cases[] = {
        {"№;Марка\n1;ВВГ\n", "cabledraw: j.xlsx: not a zip package"},
        {sourceFile("tests/xlsx/fixtures/journal.xls"), "cabledraw: j.xlsx: it is a binary workbook (.xls)"},
        {sourceFile("tests/xlsx/fixtures/journal.ods"), "cabledraw: j.xlsx: it is an OpenDocument file (.ods)"},
        {spoiledJournal("xl/sharedStrings.xml", "<t", "\xFF\xFE<t"),
         "cabledraw: j.xlsx: part \"xl/sharedStrings.xml\" is not valid UTF-8 at byte"},
        {spoiledJournal("xl/_rels/workbook.xml.rels", "worksheets/sheet1.xml", "../../outside.xml"),
         "cabledraw: j.xlsx: xl/workbook.xml: the relationship \"rId"},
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
    // Found from its size, before anything is read.
    folder.write("huge.xlsx", "");
    std::filesystem::resize_file(folder.path() / "huge.xlsx", std::uintmax_t{5} << 30);
    const auto start = std::chrono::steady_clock::now();
    const auto huge = folder.run({"--headless", "--workbook", "huge.xlsx"});
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    EXPECT_EQ(huge.status, 2);
    EXPECT_EQ(huge.err, "cabledraw: huge.xlsx: larger than 512 MB: refused\n");
    std::filesystem::remove(folder.path() / "huge.xlsx");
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

TEST(WorkbookRun, AFileAnotherProgramHasOpenIsNotOpenedAndNoCommandRuns) {
    const std::string libreOffice =
        ",Ирина Петрова,ipetrova,otherhost,18.12.2026 10:00,file:///home/ipetrova/.config/libreoffice/4;";
    const std::string excel = std::string("\x08") + "ipetrova" + std::string(45, ' ');
    const struct {
        const char* lock;
        std::string bytes;
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {".~lock.j.xlsx#", libreOffice, {"--workbook", "j.xlsx"},
         "cabledraw: j.xlsx is open in LibreOffice by Ирина Петрова (ipetrova on otherhost since 18.12.2026 10:00): "
         "close it there, then run again; if no program has it open (one that crashed left its lock), remove "
         ".~lock.j.xlsx#\n"},
        {"~$j.xlsx", excel, {"--workbook", "j.xlsx"}, "cabledraw: j.xlsx is open in Excel or Visio by ipetrova"},
        {".~lock.d.vsdx#", libreOffice, {"--workbook", "j.xlsx", "--drawing", "d.vsdx"},
         "cabledraw: d.vsdx is open in LibreOffice by Ирина Петрова"},
        {"~$d.vsdx", excel, {"--workbook", "j.xlsx", "--drawing", "d.vsdx"},
         "cabledraw: d.vsdx is open in Excel or Visio by ipetrova"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lock);
        ProgramFolder folder;
        folder.write("j.xlsx", sourceFile(kJournal));
        folder.write(c.lock, c.bytes);
        std::vector<std::string> args = {"--headless", "--locale", "ru_RU"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        args.insert(args.end(), {"--click", "Старт", "--click", "Нарисовать"});
        const auto result = folder.run(args);
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.err.substr(0, c.message.size()), c.message) << result.err;
        EXPECT_EQ(result.out, "") << "no command ran";
        EXPECT_EQ(folder.read("j.xlsx"), sourceFile(kJournal));
        EXPECT_EQ(folder.read(c.lock), c.bytes);
        EXPECT_EQ(folder.files(), (std::set<std::string>{"j.xlsx", c.lock}));
    }
}

TEST(WorkbookRun, AReadOnlyFolderIsFoundAtOpening) {
    ProgramFolder folder;
    folder.write("work/j.xlsx", sourceFile(kJournal));
    folder.write("j.xlsx", sourceFile(kJournal));
    const std::filesystem::path work = folder.path() / "work";
    std::filesystem::permissions(work, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    for (const auto& [args, message] :
         {std::pair{std::vector<std::string>{"--workbook", "work/j.xlsx"},
                    "cabledraw: work/j.xlsx: its folder is read-only: the workbook could not be saved there\n"},
          std::pair{std::vector<std::string>{"--workbook", "j.xlsx", "--drawing", "work/d.vsdx"},
                    "cabledraw: work/d.vsdx: its folder is read-only: the drawing could not be saved there\n"}}) {
        std::vector<std::string> all = {"--headless", "--locale", "ru_RU"};
        all.insert(all.end(), args.begin(), args.end());
        all.insert(all.end(), {"--click", "Старт"});
        const auto result = folder.run(all);
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.err, message);
        EXPECT_EQ(result.out, "") << "no command ran";
    }
    std::filesystem::permissions(work, std::filesystem::perms::owner_all);
    EXPECT_EQ(folder.read("work/j.xlsx"), sourceFile(kJournal));
}

// While a run holds the workbook, its lock says so to LibreOffice; the run
// takes it away however it ends: a failure, Ctrl+C, a termination. (The
// run is kept waiting for a drawing another run holds.)
TEST(WorkbookRun, TheRunsOwnLockIsThereWhileItHoldsTheWorkbookAndGoneAfter) {
    for (const auto& [name, signal] : {std::pair{"a failure", 0}, std::pair{"Ctrl+C", SIGINT},
                                       std::pair{"a termination", SIGTERM}}) {
        SCOPED_TRACE(name);
        ProgramFolder folder;
        folder.write("j.xlsx", sourceFile(kJournal));
        std::optional<platform::DocumentLock> drawing = platform::DocumentLock::acquire(folder.path() / "d.vsdx");
        const std::string command =
            "cd '" + folder.path().string() + "' && { env --default-signal=INT,TERM ./cabledraw --headless --workbook j.xlsx --drawing d.vsdx "
            "--click Старт 2>&1 & pid=$!; for i in $(seq 100); do [ -s '.~lock.j.xlsx#' ] && break; sleep 0.05; done; "
            "cat '.~lock.j.xlsx#'; echo; " +
            (signal ? "kill -" + std::to_string(signal) + " $pid; " : std::string()) + "wait $pid; echo status=$?; }";
        const auto result = cabledraw::testing::runCommand(command, cabledraw::testing::Stderr::Merged);
        EXPECT_NE(result.out.find(",cabledraw:"), std::string::npos) << "no lock of ours: " << result.out;
        EXPECT_NE(result.out.find(signal ? "status=" + std::to_string(128 + signal) : std::string("status=2")),
                  std::string::npos)
            << result.out;
        drawing.reset();
        EXPECT_EQ(folder.files(), std::set<std::string>{"j.xlsx"}) << result.out;
        EXPECT_EQ(folder.read("j.xlsx"), sourceFile(kJournal));
    }
}

// A link stays a link: the workbook and the drawing go into the files the
// links name.
TEST(WorkbookRun, ALinkedWorkbookAndDrawingAreSavedIntoTheFilesTheLinksName) {
    namespace fs = std::filesystem;
    ProgramFolder folder;
    folder.write("velmora.vst", sourceFile("samples/office/velmora.vst"));
    folder.write("orvanta.vssx", cabledraw::testing::readFile(fs::path(CABLEDRAW_BINARY).parent_path() / "orvanta.vssx"));
    folder.write("real/j.xlsx", sourceFile(kJournal));
    fs::create_symlink("real/j.xlsx", folder.path() / "link.xlsx");
    fs::create_symlink("real/d.vsdx", folder.path() / "d.vsdx");
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const auto result = folder.run({"--headless", "--workbook", "link.xlsx", "--drawing", "d.vsdx", "--locale",
                                        "ru_RU", "--click", "Старт", "--click", "Нарисовать"});
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_TRUE(fs::is_symlink(folder.path() / "link.xlsx"));
        EXPECT_TRUE(fs::is_symlink(folder.path() / "d.vsdx"));
        EXPECT_NE(folder.read("real/j.xlsx"), sourceFile(kJournal));
        EXPECT_TRUE(fs::is_regular_file(folder.path() / "real" / "d.vsdx"));
        EXPECT_EQ(folder.files(), (std::set<std::string>{"velmora.vst", "orvanta.vssx", "real", "link.xlsx", "d.vsdx"}));
        std::set<std::string> real;
        for (const auto& entry : fs::directory_iterator(folder.path() / "real")) real.insert(entry.path().filename());
        EXPECT_EQ(real, (std::set<std::string>{"j.xlsx", "d.vsdx"})) << "no lock or temporary left";
    }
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
