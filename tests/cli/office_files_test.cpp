// The office's files as runs share and replace them: one run at a time, and
// a write-back that fails leaves every file as it was.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/office_lock.h"
#include "program_run.h"

namespace cabledraw::cli::testing {
namespace {

namespace fs = std::filesystem;

const std::string kExcel = R"({"workbooks": [], "activeWorkbook": null})";
const std::string kVisio = R"({"documents": [], "activeDocument": null})";

TEST(OfficeFiles, ARunWaitsForTheRunHoldingItsOfficeThenStopsBeforeReadingIt) {
    ProgramFolder folder;
    folder.write("office/excel.json", "{ not even read");
    const auto held = platform::OfficeLock::acquire(folder.path() / "office");
    const auto start = std::chrono::steady_clock::now();
    const auto result = folder.run({"--headless", "--office", "office", "--set", "Text2=x"});
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::seconds(3)) << "it gave up without waiting";
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err, "cabledraw: the office office is in use by another cabledraw run\n");
    EXPECT_EQ(folder.read("office/excel.json"), "{ not even read");
    EXPECT_EQ(folder.files(), (std::set<std::string>{"office"}));
}

TEST(OfficeFiles, RunsStartedTogetherOnOneOfficeTakeTurns) {
    ProgramFolder first, second;
    first.write("office/excel.json", kExcel);
    first.write("office/visio.json", kVisio);
    const std::string office = (first.path() / "office").string();
    for (int round = 0; round < 5; ++round) {
        RunResult a, b;
        std::thread other([&] { b = second.run({"--headless", "--office", office, "--stats"}); });
        a = first.run({"--headless", "--office", office, "--stats"});
        other.join();
        EXPECT_EQ(a.status, 0) << a.err;
        EXPECT_EQ(b.status, 0) << b.err;
        EXPECT_TRUE(nlohmann::json::accept(first.read("office/excel.json")));
        EXPECT_TRUE(nlohmann::json::accept(first.read("office/visio.json")));
    }
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(first.path() / "office")) names.insert(entry.path().filename());
    EXPECT_EQ(names, (std::set<std::string>{"excel.json", "visio.json"}));
}

TEST(OfficeFiles, AStateFileThatCannotBeReplacedLeavesBothFilesAsTheyWere) {
    const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    for (const char* refused : {"excel.json", "visio.json"}) {
        ProgramFolder folder;
        folder.write("office/excel.json", kExcel);
        folder.write("office/visio.json", kVisio);
        const fs::path refusedFile = folder.path() / "office" / refused;
        fs::permissions(refusedFile, readOnly, fs::perm_options::replace);

        const auto result = folder.run({"--headless", "--office", "office"});
        EXPECT_EQ(result.status, 1) << refused;
        EXPECT_NE(result.err.find("error: the office state was not written: cannot write"), std::string::npos)
            << result.err;
        EXPECT_NE(result.err.find(refused), std::string::npos) << result.err;
        EXPECT_EQ(folder.read("office/excel.json"), kExcel) << refused;
        EXPECT_EQ(folder.read("office/visio.json"), kVisio) << refused;
        EXPECT_EQ(fs::status(refusedFile).permissions(), readOnly) << refused;
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder.path() / "office"))
            names.insert(entry.path().filename());
        EXPECT_EQ(names, (std::set<std::string>{"excel.json", "visio.json"})) << refused;
    }
}

TEST(OfficeFiles, AStateNestedTooDeepStopsTheRunNamingTheKeyAndNothingIsWritten) {
    ProgramFolder folder;
    const std::string deep = R"({"workbook": null, "unknown": )" + std::string(5000, '[') + std::string(5000, ']') + "}";
    folder.write("office/excel.json", deep);
    folder.write("office/visio.json", kVisio);
    const auto result = folder.run({"--headless", "--office", "office", "--set", "Text2=x"});
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find("excel.json nests lists and objects more than 256 deep under the key \"unknown\""),
              std::string::npos)
        << result.err;
    EXPECT_EQ(folder.read("office/excel.json"), deep);
    EXPECT_EQ(folder.read("office/visio.json"), kVisio);
}

}  // namespace
}  // namespace cabledraw::cli::testing
