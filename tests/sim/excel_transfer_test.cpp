// Copy to the clipboard and AutoFill over a destination.
#include <gtest/gtest.h>

#include "excel_fixture.h"
#include "sim/excel/excel_errors.h"
#include "sim/excel/sheet.h"

namespace cabledraw::sim::testing {
namespace {

using automation::NamedArgument;
using automation::Variant;
using nlohmann::json;

TEST(ExcelCopy, PutsTheSelectedBlockOnTheClipboard) {
    ExcelFixture excel(cabSheet({{"columnWidths", {{"A", 4.5}}},
                                 {"rowHeights", {{"5", 30}}},
                                 {"cells", {{"A4", "1"}, {"B4", "=A4*2"}, {"A5", "2"}}},
                                 {"arrays", {{"A6", "=R1C"}}},
                                 {"values", {{"B4", "2"}}},
                                 {"merged", {"B5:B6", "C6:C8"}}}));
    excel.range("A4:B6")->call("Select");
    excel.app->object("Selection")->call("Copy");
    const CopiedBlock* block = excel.clipboard->block();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->workbook, "journal.xlsx");
    EXPECT_EQ(block->sheet, "cab");
    EXPECT_EQ(block->range, "A4:B6");
    EXPECT_EQ(block->columnWidths, (std::vector<double>{4.5, 8.43}));
    EXPECT_EQ(block->rowHeights, (std::vector<double>{15, 30, 15}));
    const std::vector<std::vector<std::string>> texts{{"1", "2"}, {"2", ""}, {"=R1C", ""}};
    EXPECT_EQ(block->texts, texts);
    EXPECT_EQ(block->merged, std::vector<std::string>{"B2:B3"}) << "only what lies in the block, from its corner";
    EXPECT_EQ(excel.clipboard->text(), "1\t2\r\n2\t\r\n=R1C\t\r\n") << "its text as Excel puts it";
    EXPECT_EQ(block->font, (SheetFont{"Calibri", 11})) << "excel.json names no font: Excel's own default";
}

// A copy reads each row of its block in one walk: what each cell shows is
// what it shows alone, whatever lies beside the block in its rows; and
// its rows' heights in one walk too.
TEST(ExcelCopy, ReadsEachRowAsItsCellsShowAlone) {
    excel::Sheet sheet;
    for (int row = 1; row <= 4; ++row)
        for (int col = 1; col <= 7; ++col) {
            const std::string at = std::to_string(row) + "," + std::to_string(col);
            switch ((row + col) % 5) {
                case 0: sheet.cells[{row, col}] = "=" + at, sheet.values[{row, col}] = "v" + at; break;
                case 1: sheet.cells[{row, col}] = "=" + at, sheet.refusedValues[{row, col}] = "#" + at; break;
                case 2: sheet.arrays[{row, col}] = "{" + at; break;
                case 3: sheet.cells[{row, col}] = "t" + at; break;
                default: break;  // empty
            }
        }
    sheet.values[{2, 6}] = "a value left from before";  // with neither formula nor array
    const struct {
        int left, right;
    } spans[] = {{1, 7}, {3, 5}, {4, 4}, {6, 9}, {8, 9}};
    for (const auto& span : spans)
        for (int row = 1; row <= 5; ++row) {
            SCOPED_TRACE("row " + std::to_string(row) + ", columns " + std::to_string(span.left) + ".." +
                         std::to_string(span.right));
            std::vector<std::string> alone;
            for (int col = span.left; col <= span.right; ++col) alone.push_back(sheet.shownText({row, col}));
            EXPECT_EQ(sheet.shownRow(row, span.left, span.right), alone);
        }
    // Its rows' heights the same way: rows of their own height before,
    // inside, one after another and after the block, the rest the default.
    sheet.defaultRowHeight = 12.75;
    sheet.rowHeights = excel::SharedSizes::Map{{1, 30}, {3, 15}, {4, 45}, {9, 20}};
    for (const auto& rows : spans) {
        SCOPED_TRACE("rows " + std::to_string(rows.left) + ".." + std::to_string(rows.right));
        std::vector<double> alone;
        for (int row = rows.left; row <= rows.right; ++row) alone.push_back(sheet.rowHeight(row));
        EXPECT_EQ(sheet.rowHeightsOf(rows.left, rows.right), alone);
    }
}

TEST(ExcelCopy, CarriesTheDefaultFontOfTheWorkbookOpenedFromAFile) {
    auto workbook = std::make_shared<excel::Workbook>();
    workbook->name = "journal.xlsx";
    workbook->sheets.push_back(std::make_shared<excel::Sheet>());
    workbook->sheets[0]->name = "cab";
    workbook->defaultFont = {"Arial", 10};
    const auto clipboard = std::make_shared<Clipboard>();
    const auto excel = SimExcel::withWorkbook(workbook, clipboard);
    excel->application()->object("Range", {"A1:B2"})->call("Copy");
    ASSERT_NE(clipboard->block(), nullptr);
    EXPECT_EQ(clipboard->block()->font, (SheetFont{"Arial", 10}));
}

TEST(ExcelCopy, ReplacesTheClipboardsTextAndATextReplacesTheBlock) {
    ExcelFixture excel(cabSheet({{"cells", {{"A1", "x"}}}}));
    excel.clipboard->setText("the user's");
    excel.range("A1")->call("Copy");
    EXPECT_EQ(excel.clipboard->text(), "x\r\n");
    excel.clipboard->setText(std::nullopt);
    EXPECT_EQ(excel.clipboard->block(), nullptr);
    EXPECT_EQ(excel.clipboard->text(), std::nullopt);
}

struct FillCase {
    const char* name;
    json cells;
    json arrays;
    const char* source;
    const char* destination;
    json expectedCells;
    json expectedArrays;
};

void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }

class ExcelAutoFill : public ::testing::TestWithParam<FillCase> {};

TEST_P(ExcelAutoFill, CopiesTheSourceOverTheDestination) {
    const FillCase& c = GetParam();
    ExcelFixture excel(cabSheet({{"cells", c.cells}, {"arrays", c.arrays}}));
    excel.range(c.source)->call("AutoFill", {},
                                {NamedArgument{"Destination", Variant(excel.range(c.destination))},
                                 NamedArgument{"Type", Variant(std::int32_t{0})}});
    EXPECT_EQ(excel.sheet()["cells"], c.expectedCells);
    EXPECT_EQ(excel.sheet()["arrays"], c.expectedArrays);
}

const json none = json::object();
const std::string grouping = "=SUM(IF(cab!R4C4:R120C4=R1C,IF(cab!R4C21:R120C21=RC1,cab!R4C9:R120C9,0),0))";

INSTANTIATE_TEST_SUITE_P(
    Cases, ExcelAutoFill,
    ::testing::Values(
        FillCase{"A1RelativeDown", {{"B1", "=A1+$A$1"}}, none, "B1", "B1:B3",
                 {{"B1", "=A1+$A$1"}, {"B2", "=A2+$A$1"}, {"B3", "=A3+$A$1"}}, none},
        FillCase{"A1MixedRight", {{"B2", "=A$1*$A2"}}, none, "B2", "B2:D2",
                 {{"B2", "=A$1*$A2"}, {"C2", "=B$1*$A2"}, {"D2", "=C$1*$A2"}}, none},
        FillCase{"PatternRepeats", {{"A1", "x"}, {"A2", "=B1"}}, none, "A1:A2", "A1:A5",
                 {{"A1", "x"}, {"A2", "=B1"}, {"A3", "x"}, {"A4", "=B3"}, {"A5", "x"}}, none},
        FillCase{"UpwardsAndOffTheSheet", {{"A3", "=A1"}}, none, "A3", "A1:A3",
                 {{"A1", "=#REF!"}, {"A2", "=#REF!"}, {"A3", "=A1"}}, none},
        FillCase{"EmptySourceEmpties", {{"B1", "x"}}, none, "A1", "A1:B1", none, none},
        FillCase{"R1C1ArrayIsTheSameEverywhere", none, {{"B3", grouping}}, "B3", "B3:D3", none,
                 {{"B3", grouping}, {"C3", grouping}, {"D3", grouping}}},
        FillCase{"R1C1RowDownTheBody", none, {{"B3", grouping}, {"C3", grouping}}, "B3:C3", "B3:C4", none,
                 {{"B3", grouping}, {"C3", grouping}, {"B4", grouping}, {"C4", grouping}}},
        FillCase{"PlainFormulaReplacesAnArray", {{"A1", "=B1"}}, {{"A2", "=R1C1"}}, "A1", "A1:A2",
                 {{"A1", "=B1"}, {"A2", "=B2"}}, none}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ExcelAutoFill, PositionalArgumentsWorkAsNamedOnes) {
    ExcelFixture excel(cabSheet({{"cells", {{"A1", "=B1"}}}}));
    excel.range("A1")->call("AutoFill", {Variant(excel.range("A1:A2")), Variant(std::int16_t{0})});
    EXPECT_EQ(excel.sheet()["cells"]["A2"], "=B2");
}

struct FillErrorCase {
    const char* name;
    const char* source;
    const char* destination;
    Variant type;
};

void PrintTo(const FillErrorCase& c, std::ostream* os) { *os << c.name; }

class ExcelAutoFillError : public ::testing::TestWithParam<FillErrorCase> {};

TEST_P(ExcelAutoFillError, FailsAsExcelDoes) {
    const FillErrorCase& c = GetParam();
    ExcelFixture excel(cabSheet({{"cells", {{"B2", "=A1"}}}}));
    try {
        excel.range(c.source)->call("AutoFill", {},
                                    {NamedArgument{"Destination", Variant(excel.range(c.destination))},
                                     NamedArgument{"Type", c.type}});
        FAIL() << "no error";
    } catch (const automation::AutomationError& e) {
        EXPECT_EQ(e.number(), excel::kExcelFailure);
        EXPECT_EQ(e.description(), "AutoFill method of Range class failed");
    }
    EXPECT_EQ(excel.sheet()["cells"], json({{"B2", "=A1"}}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExcelAutoFillError,
    ::testing::Values(FillErrorCase{"DestinationMissesTheSource", "B2", "C2:C5", Variant(std::int32_t{0})},
                      FillErrorCase{"DestinationIsTheSource", "B2", "B2", Variant(std::int32_t{0})},
                      FillErrorCase{"TwoDirections", "B2", "B2:C3", Variant(std::int32_t{0})},
                      FillErrorCase{"SourceInTheMiddle", "B2", "B1:B3", Variant(std::int32_t{0})},
                      FillErrorCase{"UnknownType", "B2", "B2:B3", Variant(std::int32_t{42})}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cabledraw::sim::testing
