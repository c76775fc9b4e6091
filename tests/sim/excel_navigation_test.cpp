// Selecting sheets, cells and blocks, and stepping the active cell.
#include <gtest/gtest.h>

#include "excel_fixture.h"
#include "sim/excel/excel_errors.h"

namespace cabledraw::sim::testing {
namespace {

using automation::Variant;

nlohmann::json twoSheets() {
    return workbookOf(nlohmann::json::array({
        {{"name", "cab"}, {"cells", {{"A1", "head"}, {"B1", "=A1"}, {"A2", "x"}}}},
        {{"name", "tab"}, {"selection", "C3:D4"}, {"activeCell", "D4"}, {"cells", {{"D4", "t"}}}},
    }));
}

TEST(ExcelNavigation, EachSheetKeepsItsSelectionAndActiveCell) {
    ExcelFixture excel(twoSheets());
    excel.range("B2:C5")->call("Select");
    EXPECT_EQ(excel.selectionAddress(), "$B$2:$C$5");
    EXPECT_EQ(excel.activeAddress(), "$B$2");

    excel.app->object("Sheets", {"TAB"})->call("Select");
    EXPECT_EQ(excel.selectionAddress(), "$C$3:$D$4");
    EXPECT_EQ(excel.activeFormula(), "t");

    excel.app->object("Sheets")->object("Item", {"cab"})->call("Select");
    EXPECT_EQ(excel.selectionAddress(), "$B$2:$C$5");
    EXPECT_EQ(excel.state()["workbook"]["activeSheet"], "cab");
}

TEST(ExcelNavigation, OffsetThenRangeA1StepsTheActiveCell) {
    ExcelFixture excel(twoSheets());
    excel.range("a1")->call("Select");
    const auto step = [&](Variant rows, Variant cols) {
        excel.app->object("ActiveCell")->object("Offset", {rows, cols})->object("Range", {"A1"})->call("Select");
    };
    step(std::int16_t{0}, std::int16_t{1});
    EXPECT_EQ(excel.activeAddress(), "$B$1");
    EXPECT_EQ(excel.activeFormula(), "=A1");
    step(std::int32_t{1}, std::int32_t{-1});
    EXPECT_EQ(excel.activeFormula(), "x");
    step(1.0, 0.0);
    EXPECT_EQ(excel.activeFormula(), "");
    EXPECT_EQ(excel.sheet()["activeCell"], "A3");
}

TEST(ExcelNavigation, RangeOfARangeCountsFromItsTopLeftCell) {
    ExcelFixture excel(twoSheets());
    auto block = excel.range("C3:E6");
    EXPECT_EQ(block->object("Range", {"A1"})->get("Address").asText(), "$C$3");
    EXPECT_EQ(block->object("Range", {"B2"})->get("Address").asText(), "$D$4");
    EXPECT_EQ(block->object("Range", {"A1:B1"})->get("Address").asText(), "$C$3:$D$3");
    EXPECT_EQ(block->object("Cells", {std::int16_t{2}, std::int16_t{3}})->get("Address").asText(), "$E$4");
}

TEST(ExcelNavigation, RangeBetweenCornersSpansBothWhateverTheirOrder) {
    ExcelFixture excel(twoSheets());
    const auto cell = [&](int row, int col) {
        return Variant(excel.app->object("Cells", {std::int32_t{row}, std::int32_t{col}}));
    };
    EXPECT_EQ(excel.app->object("Range", {cell(4, 1), cell(3, 19)})->get("Address").asText(), "$A$3:$S$4");
    EXPECT_EQ(excel.app->object("Range", {"a1", cell(2, 19)})->get("Address").asText(), "$A$1:$S$2");
    auto block = excel.app->object("Range", {cell(5, 2), cell(7, 2)});
    block->call("Select");
    EXPECT_EQ(excel.selectionAddress(), "$B$5:$B$7");
    EXPECT_EQ(excel.activeAddress(), "$B$5");
    EXPECT_EQ(block->object("Rows")->get("Count"), Variant(std::int32_t{3}));
}

TEST(ExcelNavigation, CellsSelectsTheWholeSheet) {
    ExcelFixture excel(twoSheets());
    excel.app->object("Cells")->call("Select");
    EXPECT_EQ(excel.selectionAddress(), "$1:$1048576");
    EXPECT_EQ(excel.sheet()["selection"], "A1:XFD1048576");
}

// UsedRange reaches from the first to the last cell with contents, merged
// blocks included, and is A1 on a sheet with nothing on it; it selects nothing.
TEST(ExcelNavigation, UsedRangeSpansContentsAndMergedBlocks) {
    ExcelFixture excel(workbookOf(nlohmann::json::array({
        {{"name", "cab"}, {"selection", "A2"}, {"activeCell", "A2"}},
        {{"name", "filled"}, {"cells", {{"C3", "a"}, {"B7", "b"}, {"E4", "=C3"}}}, {"merged", {"D8:F9"}}},
        {{"name", "empty"}},
    })));
    const auto usedRange = [&](const char* sheet) {
        return excel.app->object("Worksheets", {sheet})->object("UsedRange")->get("Address").asText();
    };
    EXPECT_EQ(usedRange("filled"), "$B$3:$F$9");
    EXPECT_EQ(usedRange("empty"), "$A$1");
    EXPECT_EQ(excel.selectionAddress(), "$A$2");
    EXPECT_EQ(excel.state()["workbook"]["activeSheet"], "cab");
}

}  // namespace
}  // namespace cabledraw::sim::testing
