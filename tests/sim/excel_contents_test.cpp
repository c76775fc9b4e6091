// Formula texts in and out of cells and blocks, array formulas, clearing
// and merging.
#include <gtest/gtest.h>

#include "excel_fixture.h"

namespace cabledraw::sim::testing {
namespace {

using automation::Variant;
using automation::VariantArray;
using nlohmann::json;

TEST(ExcelContents, ActiveCellFormulaReadsWritesAndEmptiesTheCell) {
    ExcelFixture excel(cabSheet({{"cells", {{"A4", "1"}}}, {"arrays", {{"B4", "=R1C"}}}, {"values", {{"A4", "1"}}}}));
    excel.range("A4")->call("Select");
    EXPECT_EQ(excel.activeFormula(), "1");
    excel.app->object("ActiveCell")->put("Formula", "=D4+1");
    EXPECT_EQ(excel.sheet()["cells"], json({{"A4", "=D4+1"}}));
    EXPECT_EQ(excel.sheet()["values"], json::object()) << "a shown value goes with the formula it showed";

    excel.app->object("ActiveCell")->put("Formula", "");
    EXPECT_EQ(excel.sheet()["cells"], json::object());

    excel.range("B4")->put("Formula", std::int32_t{7});
    EXPECT_EQ(excel.sheet()["cells"], json({{"B4", "7"}}));
    EXPECT_EQ(excel.sheet()["arrays"], json::object()) << "a cell is in cells or in arrays, never both";
}

// A cell holds a number only when all of its text is one: "0x10" and " 1"
// stay the texts they are.
TEST(ExcelContents, ValueIsANumberOnlyWhereTheWholeTextIsOne) {
    ExcelFixture excel(
        cabSheet({{"cells", {{"A1", "12"}, {"A2", "-1.5E2"}, {"A3", "0x10"}, {"A4", " 1"}, {"A5", "TRUE"}}}}));
    EXPECT_EQ(excel.range("A1")->get("Value"), Variant(12.0));
    EXPECT_EQ(excel.range("A2")->get("Value"), Variant(-150.0));
    EXPECT_EQ(excel.range("A3")->get("Value"), Variant("0x10"));
    EXPECT_EQ(excel.range("A4")->get("Value"), Variant(" 1"));
    EXPECT_EQ(excel.range("A5")->get("Value"), Variant(true));
}

TEST(ExcelContents, FormulaArrayIsKeptAsSetAndReadBackAsFormula) {
    ExcelFixture excel(cabSheet({{"cells", {{"B3", "old"}}}}));
    const std::string text = "=SUM(IF(cab!R4C4:R9C4=R1C,1,0))";
    auto cell = excel.app->object("Range", {excel.app->get("Cells", {std::int32_t{3}, std::int32_t{2}}),
                                            excel.app->get("Cells", {std::int32_t{3}, std::int32_t{2}})});
    cell->put("FormulaArray", text);
    EXPECT_EQ(excel.sheet()["arrays"], json({{"B3", text}}));
    EXPECT_EQ(excel.sheet()["cells"], json::object());
    EXPECT_EQ(cell->get("Formula"), Variant(text));
}

TEST(ExcelContents, BlockFormulaReadsAndWritesArraysOfTheBlocksShape) {
    ExcelFixture excel(cabSheet({{"cells", {{"A1", "a"}, {"B2", "=A1"}}}, {"arrays", {{"A2", "=R1C1"}}}}));
    auto block = excel.range("A1:B2");
    VariantArray expected(2, 2);
    expected.at(0, 0) = "a";
    expected.at(0, 1) = "";
    expected.at(1, 0) = "=R1C1";
    expected.at(1, 1) = "=A1";
    EXPECT_EQ(block->get("Formula"), Variant(expected));

    VariantArray written(2, 2);
    written.at(0, 0) = "x";
    written.at(0, 1) = 2.5;
    written.at(1, 0) = "";
    written.at(1, 1) = "=A1";
    block->put("Formula", Variant(written));
    EXPECT_EQ(excel.sheet()["cells"], json({{"A1", "x"}, {"B1", "2.5"}, {"B2", "=A1"}}));
    EXPECT_EQ(excel.sheet()["arrays"], json::object());
}

TEST(ExcelContents, OneTextIntoABlockMovesItsRelativeReferencesToEachCell) {
    ExcelFixture excel(cabSheet());
    excel.range("B1:C2")->put("Formula", "=A1+$A$1+A$1");
    EXPECT_EQ(excel.sheet()["cells"], json({{"B1", "=A1+$A$1+A$1"},
                                            {"C1", "=B1+$A$1+B$1"},
                                            {"B2", "=A2+$A$1+A$1"},
                                            {"C2", "=B2+$A$1+B$1"}}));
}

TEST(ExcelContents, ClearContentsRemovesContentsAndKeepsSizesAndMerges) {
    const json keys = {{"columnWidths", {{"A", 4.5}}},
                       {"rowHeights", {{"3", 30}}},
                       {"cells", {{"A1", "x"}, {"A3", "y"}, {"C3", "z"}, {"B9", "out"}}},
                       {"arrays", {{"B2", "=R1C"}}},
                       {"values", {{"A3", "2"}}},
                       {"merged", {"A2:A3"}}};
    ExcelFixture excel(cabSheet(keys));
    excel.range("A1:C3")->call("Select");
    excel.app->object("Selection")->call("ClearContents");
    const json sheet = excel.sheet();
    EXPECT_EQ(sheet["cells"], json({{"B9", "out"}}));
    EXPECT_EQ(sheet["arrays"], json::object());
    EXPECT_EQ(sheet["values"], json::object());
    EXPECT_EQ(sheet["columnWidths"], keys["columnWidths"]);
    EXPECT_EQ(sheet["rowHeights"], keys["rowHeights"]);
    EXPECT_EQ(sheet["merged"], keys["merged"]);

    excel.app->object("Cells")->call("ClearContents");
    EXPECT_EQ(excel.sheet()["cells"], json::object());
}

struct MergeCase {
    const char* name;
    json merged;  // before
    const char* block;
    json expected;
};

void PrintTo(const MergeCase& c, std::ostream* os) { *os << c.name; }

class ExcelMerge : public ::testing::TestWithParam<MergeCase> {};

TEST_P(ExcelMerge, BlockBecomesOneMergedBlock) {
    const MergeCase& c = GetParam();
    ExcelFixture excel(cabSheet({{"merged", c.merged}}));
    excel.range(c.block)->call("Select");
    excel.app->object("Selection")->call("Merge");
    EXPECT_EQ(excel.sheet()["merged"], c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExcelMerge,
    ::testing::Values(MergeCase{"OneCellAddsNothing", json::array(), "B4", json::array()},
                      MergeCase{"ColumnRun", json::array(), "B4:B6", {"B4:B6"}},
                      MergeCase{"OthersStay", {"A1:A2"}, "B4:B6", {"A1:A2", "B4:B6"}},
                      MergeCase{"OverlapUnites", {"B5:C7"}, "B4:B6", {"B4:C7"}},
                      MergeCase{"UnitingReachesFurtherBlocks", {"B6:C6", "C3:C4"}, "B4:B6", {"B3:C6"}},
                      MergeCase{"InsideAnotherKeepsIt", {"A1:C9"}, "B4:B6", {"A1:C9"}},
                      MergeCase{"AroundAnotherReplacesIt", {"B5:B6"}, "B4:B8", {"B4:B8"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Excel asks before a merge drops a value and waits for the answer: with
// DisplayAlerts on, such a merge is refused and changes nothing; with it
// off, the first content stays, unasked. A merge that drops nothing asks
// nothing.
TEST(ExcelContents, MergeKeepsOnlyTheFirstContentInTheTopLeftCellWithAlertsOff) {
    ExcelFixture excel(cabSheet({{"cells", {{"B5", "x"}, {"B6", "y"}, {"C5", "z"}}}}));
    EXPECT_EQ(excel.app->get("DisplayAlerts"), Variant(true));
    EXPECT_THROW(excel.range("B4:B6")->call("Merge"), automation::AutomationError);
    EXPECT_EQ(excel.sheet()["cells"], json({{"B5", "x"}, {"B6", "y"}, {"C5", "z"}}));
    excel.range("C4:C6")->call("Merge");  // one value: no question
    excel.app->put("DisplayAlerts", false);
    excel.range("B4:B6")->call("Merge");
    EXPECT_EQ(excel.sheet()["cells"], json({{"B4", "x"}, {"C4", "z"}}));
    EXPECT_EQ(excel.range("B5")->object("MergeArea")->get("Address"), Variant("$B$4:$B$6"));
    EXPECT_EQ(excel.state().dump().find("lerts"), std::string::npos) << "not kept in the state";
}

}  // namespace
}  // namespace cabledraw::sim::testing
