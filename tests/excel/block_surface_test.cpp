// The surface's block operations are exactly their member chains, one call
// per member, and each answers as Excel does on the sheet.

#include <cctype>
#include <functional>

#include <gtest/gtest.h>

#include "excel/excel_surface.h"
#include "excel/excel_office.h"

namespace cabledraw::excel {
namespace {

using testing::ExcelOffice;
using Calls = std::vector<std::string>;

struct BlockChainCase {
    const char* name;
    std::function<void(ExcelSurface&)> operation;
    Calls calls;
};

const BlockChainCase kBlockChains[] = {
    {"uniform rows", [](ExcelSurface& x) { EXPECT_EQ(x.rowBlockHeights(1, 4).total, 60.0); },
     {"get Rows(\"1:4\")", "get RowHeight()", "get Height()"}},
    {"rows of mixed heights", [](ExcelSurface& x) { EXPECT_FALSE(x.rowBlockHeights(4, 6).rowHeight); },
     {"get Rows(\"4:6\")", "get RowHeight()"}},
    {"ActiveCell.Row", [](ExcelSurface& x) { EXPECT_EQ(x.activeCellRow(), 1); }, {"get ActiveCell()", "get Row()"}},
    {"texts down from the active cell",
     [](ExcelSurface& x) { EXPECT_EQ(x.formulasBelowActiveCell(0, 3), (std::vector<std::string>{"x", "=A1", ""})); },
     {"get ActiveCell()", "get Offset(0 (32-bit), 0 (32-bit))", "get Resize(3 (32-bit), 1 (32-bit))",
      "get Formula()"}},
    {"one text down", [](ExcelSurface& x) { EXPECT_EQ(x.formulasBelowActiveCell(1, 1), std::vector<std::string>{"=A1"}); },
     {"get ActiveCell()", "get Offset(1 (32-bit), 0 (32-bit))", "get Resize(1 (32-bit), 1 (32-bit))",
      "get Formula()"}},
    {"texts right of the active cell",
     [](ExcelSurface& x) { EXPECT_EQ(x.formulasRightOfActiveCell(1, 2), (std::vector<std::string>{"y", ""})); },
     {"get ActiveCell()", "get Offset(0 (32-bit), 1 (32-bit))", "get Resize(1 (32-bit), 2 (32-bit))",
      "get Formula()"}},
    {"move from the active cell", [](ExcelSurface& x) { x.selectFromActiveCell(2, 3); },
     {"get ActiveCell()", "get Offset(2 (32-bit), 3 (32-bit))", "get Range(\"A1\")", "call Select()"}},
    {"MergeCells", [](ExcelSurface& x) { EXPECT_FALSE(x.touchesMergedCells({1, 1}, {2, 1})); },
     {"get Cells(1 (32-bit), 1 (32-bit))", "get Cells(2 (32-bit), 1 (32-bit))", "get Range(object, object)",
      "get MergeCells()"}},
    {"ClearContents by address", [](ExcelSurface& x) { x.clearRange("A2:A3"); },
     {"get Range(\"A2:A3\")", "call ClearContents()"}},
    {"Merge by address", [](ExcelSurface& x) { x.mergeRange("A2:A3"); }, {"get Range(\"A2:A3\")", "call Merge()"}},
};

// A1 "x", A2 "=A1", B1 "y"; row 5 is 30 points high.
nlohmann::json blockWorkbook() {
    nlohmann::json state = testing::workbook({{"cab", {{"A1", "x"}, {"A2", "=A1"}, {"B1", "y"}}}});
    state["workbook"]["sheets"][0]["rowHeights"] = {{"5", 30}};
    return state;
}

class BlockSurfaceChain : public ::testing::TestWithParam<BlockChainCase> {};

TEST_P(BlockSurfaceChain, MakesExactlyItsMemberChain) {
    ExcelOffice office(blockWorkbook());
    office.platform.excelCalls = std::make_shared<testing::CallRecorder>();
    ExcelSurface excel(office.platform.attach("Excel.Application"));

    GetParam().operation(excel);

    EXPECT_EQ(office.platform.excelCalls->calls, GetParam().calls);
}

INSTANTIATE_TEST_SUITE_P(Chains, BlockSurfaceChain, ::testing::ValuesIn(kBlockChains),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

}  // namespace
}  // namespace cabledraw::excel
