// What the commands leave behind now that they read and write in blocks:
// the selection and active cell a cell-by-cell walk would have left, the
// merged column after a second run, the look a failed header read costs,
// and bounds on the calls a long table takes.

#include <gtest/gtest.h>

#include "excel/control_parameters.h"
#include "excel/header_scan.h"
#include "excel/workbook_commands.h"
#include "excel/excel_office.h"

namespace cabledraw::excel {
namespace {

using testing::ExcelOffice;

// Column A numbered in rows 4 to 3 + `rows`, column B from row 4 as given.
nlohmann::json journal(int rows, const std::vector<std::string>& columnB) {
    nlohmann::json cells = nlohmann::json::object();
    for (int r = 4; r < 4 + rows; ++r) cells["A" + std::to_string(r)] = std::to_string(r);
    for (std::size_t i = 0; i < columnB.size(); ++i)
        if (!columnB[i].empty()) cells["B" + std::to_string(4 + i)] = columnB[i];
    return testing::workbook({{"cab", cells}});
}

struct MergeEndCase {
    const char* name;
    nlohmann::json state;
    std::map<std::string, std::string> controls;
    std::vector<std::string> merged;
    std::string selection;
    std::string activeCell;
};

// "45" and "30" cut six rows of 15 points into pages 4-6 and 7-9.
const MergeEndCase kMergeEnds[] = {
    {"LastRunEndingOnTheLastRow", journal(6, {"x", "x", "x", "x", "y", "y"}), {{"Text3", "45"}, {"Text4", "30"}},
     {"B4:B6", "B8:B9"}, "B8:B9", "B8"},
    {"LastRowDifferingFromItsRun", journal(4, {"a", "a", "a", "b"}), {}, {"B4:B6"}, "B4:B6", "B4"},
    {"OneCellRunBeforeADifferentLastRow", journal(5, {"a", "", "", "b", "c"}), {}, {"B5:B6"}, "B7", "B7"},
    {"LastPageOfOneRow", journal(4, {"x", "x", "y", "z"}), {{"Text3", "45"}, {"Text4", "30"}}, {"B4:B5"}, "B7",
     "B7"},
    {"NoTableLeavesTheLengthCell", journal(0, {}), {}, {}, "A4", "A4"},
};

class MergeEndState : public ::testing::TestWithParam<MergeEndCase> {};

TEST_P(MergeEndState, LeavesTheSelectionOfTheWalksLastStep) {
    const MergeEndCase& c = GetParam();
    ExcelOffice office(c.state);
    for (const auto& [control, text] : c.controls) office.form.controls.setText(control, text);

    Command6_Click(office.form, office.platform);

    ASSERT_TRUE(office.platform.shownFailures().empty()) << office.platform.shownFailures().front();
    const nlohmann::json sheet = office.sheet("cab");
    EXPECT_EQ(sheet.value("merged", nlohmann::json::array()), nlohmann::json(c.merged));
    EXPECT_EQ(sheet["selection"], c.selection);
    EXPECT_EQ(sheet["activeCell"], c.activeCell);
}

INSTANTIATE_TEST_SUITE_P(Merges, MergeEndState, ::testing::ValuesIn(kMergeEnds),
                         [](const auto& info) { return std::string(info.param.name); });

// A column that already holds merged cells is walked cell by cell, since a
// merge may take them in; merging its own result again changes no content.
TEST(MergeEndState, SecondRunOverTheMergedColumnKeepsItsContents) {
    ExcelOffice office(journal(6, {"x", "x", "x", "x", "y", "y"}));
    office.form.controls.setText("Text3", "45");
    office.form.controls.setText("Text4", "30");
    Command6_Click(office.form, office.platform);
    const nlohmann::json once = office.sheet("cab");
    const std::int64_t firstRunCalls = office.platform.meter->total();

    Command6_Click(office.form, office.platform);

    const nlohmann::json twice = office.sheet("cab");
    EXPECT_EQ(twice["merged"], once["merged"]);
    EXPECT_EQ(twice["cells"], once["cells"]);
    EXPECT_GT(office.platform.meter->total() - firstRunCalls, firstRunCalls) << "the cell-by-cell walk";
}

struct CallBoundCase {
    const char* name;
    void (*command)(app::Form1&, platform::Platform&);
    nlohmann::json state;
    std::int64_t atMost;
};

// 1,000 rows: unique marks in B, 100 pairs in D and E, 50 row keys in U
// (the header row's 19 columns put the row key in column 21).
nlohmann::json longJournal() {
    nlohmann::json cells = nlohmann::json::object();
    for (int c = 1; c <= 19; ++c) cells[testing::columnLetters(c) + "3"] = "h" + std::to_string(c);
    for (int i = 0; i < 1000; ++i) {
        const std::string row = std::to_string(4 + i);
        cells["A" + row] = std::to_string(i + 1);
        cells["B" + row] = "К-" + std::to_string(i);
        cells["D" + row] = "Ш" + std::to_string(i % 100 / 10);
        cells["E" + row] = "Р" + std::to_string(i % 10);
        cells["I" + row] = "1";
        cells["U" + row] = "П" + std::to_string(i % 50);
    }
    return testing::workbook({{"cab", cells}, {"tab", nlohmann::json::object()}});
}

const CallBoundCase kBounds[] = {
    {"Merge", Command6_Click, longJournal(), 40},
    {"Group", Command3_Click, longJournal(), 80},
    {"Measure", Command7_Click, longJournal(), 60},
};

class CallBounds : public ::testing::TestWithParam<CallBoundCase> {};

TEST_P(CallBounds, ALongTableTakesFewCalls) {
    const CallBoundCase& c = GetParam();
    ExcelOffice office(c.state);

    c.command(office.form, office.platform);

    ASSERT_TRUE(office.platform.shownFailures().empty()) << office.platform.shownFailures().front();
    EXPECT_LE(office.platform.meter->total(), c.atMost);
}

INSTANTIATE_TEST_SUITE_P(Commands, CallBounds, ::testing::ValuesIn(kBounds),
                         [](const auto& info) { return std::string(info.param.name); });

// Under the skip rule a failed read of the header row costs the look it
// stands for: the next look reads from the same cell, and the count and
// the widths go by look number, as the walk's own failed read would give.
TEST(HeaderScanInBlocks, FailedHeaderReadCostsOneLook) {
    nlohmann::json state = testing::workbook({{"cab", {{"A3", "a"}, {"B3", "b"}, {"C3", "c"}}}});
    state["workbook"]["sheets"][0]["columnWidths"] = {{"A", 10}, {"B", 20}, {"C", 30}, {"D", 40}};
    auto scan = [&](std::int64_t failAt, std::vector<std::string>& calls) {
        ExcelOffice office(state);
        office.platform.excelCalls = std::make_shared<testing::CallRecorder>();
        office.platform.meter->failAt(failAt);
        auto steps = commands::StepRunner::skipAndGoOn(
            [](std::string_view, const errors::Error&) {});
        ExcelSurface excel(office.platform.attach("Excel.Application"));
        const HeaderScan result = scanTableHeader(excel, office.form.controls, office.platform.numberLocale(), steps);
        calls = office.platform.excelCalls->calls;
        return std::make_tuple(result.columnCount, result.tableWidth, office.sheet("cab")["activeCell"]);
    };
    std::vector<std::string> calls;
    EXPECT_EQ(scan(0, calls), std::make_tuple(std::optional<int>(3), 60.0, nlohmann::json("D3")));
    const auto read = std::find_if(calls.begin(), calls.end(), [](const std::string& call) {
        return call.starts_with("get Formula");
    });
    ASSERT_NE(read, calls.end()) << ::testing::PrintToString(calls);

    const std::int64_t readCall = read - calls.begin() + 1;
    EXPECT_EQ(scan(readCall, calls), std::make_tuple(std::optional<int>(4), 90.0, nlohmann::json("D3")));
}

}  // namespace
}  // namespace cabledraw::excel
