// "считать": the header scan's count into Combo4 and the summed widths into Text1.

#include <gtest/gtest.h>

#include "excel/control_parameters.h"
#include "excel/header_scan.h"
#include "excel/workbook_commands.h"
#include "excel/excel_office.h"

namespace cabledraw::excel {
namespace {

using testing::columnLetters;
using testing::ExcelOffice;

// The sheet "cab" with `headers` filled cells in row 3 from column A, column
// i being i + 0.25 wide; another sheet is active, so the command must select "cab".
nlohmann::json headerWorkbook(int headers) {
    nlohmann::json cells = nlohmann::json::object();
    nlohmann::json widths = nlohmann::json::object();
    for (int i = 1; i <= 40; ++i) {
        if (i <= headers) cells[columnLetters(i) + "3"] = i % 2 ? "h" + std::to_string(i) : "=1+" + std::to_string(i);
        widths[columnLetters(i)] = i + 0.25;
    }
    nlohmann::json state = testing::workbook({{"other", {}}, {"cab", cells}});
    state["workbook"]["sheets"][1]["columnWidths"] = widths;
    return state;
}

double widthOfFirst(int columns) { return columns * (columns + 1) / 2 + columns * 0.25; }

struct ScanCase {
    const char* name;
    int headers;
    int check1;
    const char* combo4;
    const char* wantCombo4;
    double wantWidth;
};

const ScanCase kScans[] = {
    {"FortyCellsAutoGive35", 40, 1, "19", "35", widthOfFirst(35)},
    {"TwentyFiveCellsBound19Give19", 25, 0, "19", "19", widthOfFirst(19)},
    {"TwelveCellsBound19Give12", 12, 0, "19", "12", widthOfFirst(12)},
    {"EmptyFirstHeaderEmptiesCombo4", 0, 1, "19", "", 0},
    {"NoLooksCountsNothing", 5, 0, "0", "", 0},
};

class MeasureCommand : public ::testing::TestWithParam<ScanCase> {};

TEST_P(MeasureCommand, WritesCountAndWidth) {
    const ScanCase& c = GetParam();
    ExcelOffice office(headerWorkbook(c.headers));
    office.form.controls.setCheck("Check1", c.check1);
    office.form.controls.setText("Combo4", c.combo4);

    Command7_Click(office.form, office.platform);

    EXPECT_EQ(office.form.controls.text("Combo4"), c.wantCombo4);
    EXPECT_EQ(office.form.controls.text("Text1"), office.platform.numberLocale().format(c.wantWidth));
    EXPECT_TRUE(office.platform.shownFailures().empty()) << office.platform.shownFailures().front();
    EXPECT_TRUE(office.platform.messages.empty()) << office.platform.messages.front();
    // The active cell is left on the header cell after the last counted one.
    const int count = c.wantCombo4[0] ? std::stoi(c.wantCombo4) : 0;
    const nlohmann::json state = sim::json::excelToJson(*office.excel)["workbook"];
    EXPECT_EQ(state["activeSheet"], "cab");
    EXPECT_EQ(office.sheet("cab")["activeCell"], columnLetters(count + 1) + "3");
}

INSTANTIATE_TEST_SUITE_P(HeaderScan, MeasureCommand, ::testing::ValuesIn(kScans),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MeasureCommand, EmptyFirstHeaderWritesZeroWidth) {
    ExcelOffice office(headerWorkbook(0));
    Command7_Click(office.form, office.platform);
    EXPECT_EQ(office.form.controls.text("Text1"), "0");
}

struct FailureCase {
    const char* name;
    const char* control;
    const char* text;
};

// Each ends the command before Text1 is written, with one failure shown.
const FailureCase kFailures[] = {
    {"NoSuchSheet", "Text2", "nosuch"},
    {"FirstRowOneGivesA0", "Combo2", "1"},
    {"FractionalFirstRow", "Combo2", "4,5"},
    {"FirstRowNotANumber", "Combo2", "x"},
    {"BoundNotANumber", "Combo4", "abc"},
};

class MeasureCommandFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(MeasureCommandFailure, EndsWithOneShownFailure) {
    ExcelOffice office(headerWorkbook(5));
    office.form.controls.setCheck("Check1", 0);
    office.form.controls.setText(GetParam().control, GetParam().text);

    Command7_Click(office.form, office.platform);

    ASSERT_EQ(office.platform.shownFailures().size(), 1u);
    EXPECT_EQ(office.platform.shownFailures()[0].rfind("считать: ", 0), 0u) << office.platform.shownFailures()[0];
    EXPECT_EQ(office.form.controls.text("Text1"), "199,68");
}

INSTANTIATE_TEST_SUITE_P(Failures, MeasureCommandFailure, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MeasureCommand, ExcelNotRunningLeavesTheControls) {
    app::Form1 form;
    testing::FakePlatform platform;
    Command7_Click(form, platform);
    ASSERT_EQ(platform.shownFailures().size(), 1u);
    EXPECT_EQ(form.controls.text("Combo4"), "19");
    EXPECT_EQ(form.exl, nullptr);
}

TEST(HeaderScanSkippingFailures, ExcelNotRunningEmptiesCombo4) {
    app::FormModel controls;
    ExcelSurface excel(nullptr);
    int skipped = 0;
    auto steps = commands::StepRunner::skipAndGoOn(
        [&](std::string_view, const errors::Error&) { ++skipped; });

    const HeaderScan scan = scanTableHeader(excel, controls, platform::NumberLocale(','), steps);

    EXPECT_EQ(controls.text("Combo4"), "");
    EXPECT_FALSE(scan.columnCount.has_value());
    EXPECT_EQ(scan.tableWidth, 0);
    EXPECT_EQ(skipped, 1 + 35) << "the header cell's selection, then every look";
}

}  // namespace
}  // namespace cabledraw::excel
