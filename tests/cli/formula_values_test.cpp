// A journal whose formulas a script wrote without results, drawn and saved
// by the program, judged by vsd2raw (what the drawing shows) and openpyxl
// (the results the saved workbook stores).
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "program_run.h"
#include "support/file_bytes.h"
#include "support/libre_office.h"
#include "support/shell_command.h"

namespace cabledraw::cli::testing {
namespace {

namespace fs = std::filesystem;
using cabledraw::testing::outputOf;
using cabledraw::testing::readFile;
using cabledraw::testing::Stderr;

class FormulaJournalRun : public ::testing::Test {
protected:
    void SetUp() override {
        folder_.write("velmora.vst", readFile(fs::path(CABLEDRAW_SOURCE_DIR) / "samples/office/velmora.vst"));
        folder_.write("orvanta.vssx", readFile(fs::path(CABLEDRAW_BINARY).parent_path() / "orvanta.vssx"));
        folder_.write("j.xlsx",
                      readFile(fs::path(CABLEDRAW_SOURCE_DIR) / "tests/xlsx/fixtures/formulas-openpyxl.xlsx"));
    }

    RunResult run(std::vector<std::string> actions) {
        std::vector<std::string> args = {"--headless", "--workbook", "j.xlsx", "--locale", "ru_RU"};
        args.insert(args.end(), actions.begin(), actions.end());
        return folder_.run(args);
    }

    // The texts vsd2raw finds on each page of the drawing, in order.
    std::vector<std::vector<std::string>> drawnTexts() const {
        const std::string raw = outputOf("vsd2raw '" + (folder_.path() / "j.vsdx").string() + "'", Stderr::Merged);
        std::vector<std::vector<std::string>> pages;
        std::istringstream lines(raw);
        for (std::string line; std::getline(lines, line);) {
            if (line.find("startPage") != std::string::npos) pages.emplace_back();
            const size_t at = line.find("insertText (");
            if (at != std::string::npos && !pages.empty())
                pages.back().push_back(line.substr(at + 12, line.rfind(')') - at - 12));
        }
        return pages;
    }

    // What openpyxl reads as the stored results of the cells, one a line.
    std::string storedResults(const std::string& sheet, const std::string& cells) const {
        return outputOf("/usr/bin/python3 -c \"import openpyxl,sys; ws = openpyxl.load_workbook(sys.argv[1], "
                        "data_only=True)[sys.argv[2]]; print(*[repr(ws[a].value) for a in sys.argv[3:]])\" '" +
                            (folder_.path() / "j.xlsx").string() + "' " + sheet + " " + cells,
                        Stderr::Merged);
    }

    // The sheet "tab" as LibreOffice shows it, opened with a profile of its
    // own left as it comes (it takes the results the file stores).
    std::string tabByLibreOffice() const {
        const fs::path out = folder_.path() / "csv";
        cabledraw::testing::convertByLibreOffice(
            {folder_.path() / "j.xlsx"},
            cabledraw::testing::kEverySheetAsCsv, out, out / "profile");
        return readFile(out / "j-tab.csv");
    }

    ProgramFolder folder_;
};

bool has(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST_F(FormulaJournalRun, ItsFormulasAreDrawnAsTheValuesTheyWorkOut) {
    const auto drawn = run({"--drawing", "j.vsdx", "--click", "Нарисовать"});
    ASSERT_EQ(drawn.status, 0) << drawn.err;
    const auto pages = drawnTexts();
    ASSERT_EQ(pages.size(), 1u);
    for (const char* value : {"150", "14", "32", "7.25"}) EXPECT_TRUE(has(pages[0], value)) << "=J+Q: " << value;
    EXPECT_TRUE(has(pages[0], "3")) << "COUNTIF of ЩР-1";
    for (const std::string& text : pages[0]) EXPECT_EQ(text.find('='), std::string::npos) << text;
}

TEST_F(FormulaJournalRun, TheGroupingsSummaryIsDrawnOnTheClosingPageAsItsSumsAndSavedWithThem) {
    const auto grouped = run({"--click", "Группировать"});
    ASSERT_EQ(grouped.status, 0) << grouped.err;
    // The stored results LibreOffice and Excel show without calculating.
    EXPECT_EQ(storedResults("tab", "B1 C1 D1 B2 C2 D2 A3 B3 C3 D3 A4 B4 C4 D4"),
              "'ЩР-1' 'ЩР-2' 'ЩР-1' 'ВРУ' 'ВРУ' 'ЩС' 'А9' 157.5 0 0 'Б1' 0 30 7\n");
    EXPECT_EQ(storedResults("cab", "K4 R4 R6 K8"), "150 3 1 203.25\n") << "the data sheet's results stored too";
    EXPECT_EQ(tabByLibreOffice(), ",ЩР-1,ЩР-2,ЩР-1\n,ВРУ,ВРУ,ЩС\nА9,157.5,0,0\nБ1,0,30,7\n");

    const auto drawn = run({"--set", "Check3=1", "--set", "Text7=tab", "--set", "Text8=", "--drawing", "j.vsdx",
                            "--click", "Нарисовать"});
    ASSERT_EQ(drawn.status, 0) << drawn.err;
    const auto pages = drawnTexts();
    ASSERT_EQ(pages.size(), 2u);
    const auto& closing = pages[1];
    for (const char* value : {"157.5", "30", "7", "0"}) EXPECT_TRUE(has(closing, value)) << value;
    for (const std::string& text : closing) EXPECT_EQ(text.find("SUM"), std::string::npos) << text;
}

}  // namespace
}  // namespace cabledraw::cli::testing
