// --check-office from the command line, over copies of the sample office.

#include <gtest/gtest.h>

#include <string>

#include "program_run.h"
#include "support/file_bytes.h"

namespace cabledraw::cli::testing {
namespace {

std::string sample(const std::string& name) {
    return cabledraw::testing::readFile(CABLEDRAW_SOURCE_DIR "/samples/office/" + name);
}

// The sample office twice: "office" for the check, "unchanged" for a run
// that does nothing, so both are written back alike.
void twoOffices(const ProgramFolder& folder, bool visioRunning) {
    for (const std::string office : {"office", "unchanged"}) {
        folder.write(office + "/excel.json", sample("excel.json"));
        if (visioRunning) folder.write(office + "/visio.json", sample("visio.json"));
    }
}

TEST(CheckOffice, EveryLineOkInTheReportAsPrintedAndTheOfficeAsItWas) {
    ProgramFolder folder;
    folder.write("velmora.vst", sample("velmora.vst"));
    twoOffices(folder, true);
    ASSERT_EQ(folder.run({"--headless", "--office", "unchanged"}).status, 0);
    const auto result = folder.run({"--check-office", "--office", "office", "--report", "check.txt", "--locale", "ru_RU"});
    EXPECT_EQ(result.status, 0) << result.out << result.err;
    EXPECT_EQ(folder.read("check.txt"), result.out);
    const auto lines = linesOf(result.out);
    ASSERT_GT(lines.size(), 6u);
    EXPECT_EQ(lines[0], "cabledraw 1.0");
    EXPECT_EQ(lines[3], "locale: ru_RU, decimal separator \",\"");
    for (std::size_t i = 5; i + 1 < lines.size(); ++i) EXPECT_TRUE(lines[i].starts_with("ok | ")) << lines[i];
    EXPECT_TRUE(lines.back().ends_with(" checks: all ok")) << lines.back();
    EXPECT_NE(result.out.find("Documents.Add(\"" + (folder.path() / "velmora.vst").string() + "\")"), std::string::npos)
        << "the drawing template beside the program";
    for (const std::string file : {"excel.json", "visio.json"})
        EXPECT_EQ(folder.read("office/" + file), folder.read("unchanged/" + file)) << file;
}

TEST(CheckOffice, AnApplicationNotRunningIsExitTwo) {
    ProgramFolder folder;
    twoOffices(folder, false);
    ASSERT_EQ(folder.run({"--headless", "--office", "unchanged"}).status, 0);
    const auto result = folder.run({"--check-office", "--office", "office"});
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.out.find("Visio is not running: "), std::string::npos) << result.out;
    EXPECT_EQ(folder.read("office/excel.json"), folder.read("unchanged/excel.json"));
}

TEST(CheckOffice, TheCommandLineTakesNoActionsWithItAndNoReportWithoutIt) {
    ProgramFolder folder;
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--headless", "--report", "check.txt"},
          std::vector<std::string>{"--check-office", "--click", "Нарисовать"}, std::vector<std::string>{"--check-office", "--report"}}) {
        const auto result = folder.run(args);
        EXPECT_EQ(result.status, 2) << args.back();
        EXPECT_FALSE(folder.has("check.txt"));
    }
}

}  // namespace
}  // namespace cabledraw::cli::testing
