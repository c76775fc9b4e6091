// Every surface operation is exactly its member chain, one call per member,
// with the argument types Excel is given, and each chain works on Excel.

#include <cctype>
#include <functional>

#include <gtest/gtest.h>

#include "automation/automation_error.h"
#include "excel/excel_surface.h"
#include "excel/excel_office.h"

namespace cabledraw::excel {
namespace {

using testing::ExcelOffice;
using Calls = std::vector<std::string>;

struct ChainCase {
    const char* name;
    std::function<void(ExcelSurface&)> operation;
    Calls calls;
};

const Calls kBlock23 = {"get Cells(2 (32-bit), 1 (32-bit))", "get Cells(3 (32-bit), 2 (32-bit))",
                        "get Range(object, object)"};

Calls withBlock(std::initializer_list<std::string> tail) {
    Calls calls = kBlock23;
    calls.insert(calls.end(), tail);
    return calls;
}

const ChainCase kChains[] = {
    {"Sheets.Select", [](ExcelSurface& x) { x.selectSheet("tab"); }, {"get Sheets(\"tab\")", "call Select()"}},
    {"Range.Select", [](ExcelSurface& x) { x.selectRange("B2"); }, {"get Range(\"B2\")", "call Select()"}},
    {"ActiveCell.Formula", [](ExcelSurface& x) { EXPECT_EQ(x.activeCellFormula(), "x"); },
     {"get ActiveCell()", "get Formula()"}},
    {"step right", [](ExcelSurface& x) { x.selectRight(); },
     {"get ActiveCell()", "get Offset(0 (16-bit), 1 (16-bit))", "get Range(\"A1\")", "call Select()"}},
    {"step down", [](ExcelSurface& x) { x.selectDown(); },
     {"get ActiveCell()", "get Offset(1 (16-bit), 0 (16-bit))", "get Range(\"A1\")", "call Select()"}},
    {"ColumnWidth read", [](ExcelSurface& x) { EXPECT_EQ(x.columnWidth(3), 4.5); },
     {"get Columns(3 (16-bit))", "get ColumnWidth()"}},
    {"ColumnWidth write", [](ExcelSurface& x) { x.setColumnWidth(3, 9.5); },
     {"get Columns(3 (16-bit))", "put ColumnWidth(9.5)"}},
    {"RowHeight read", [](ExcelSurface& x) { EXPECT_EQ(x.rowHeight(5), 30); },
     {"get Rows(5 (32-bit))", "get RowHeight()"}},
    {"block Select", [](ExcelSurface& x) { x.selectBlock({2, 1}, {3, 2}); }, withBlock({"call Select()"})},
    {"block from a1", [](ExcelSurface& x) { x.selectFromA1({2, 3}); },
     {"get Cells(2 (32-bit), 3 (32-bit))", "get Range(\"a1\", object)", "call Select()"}},
    {"Cells.Select", [](ExcelSurface& x) { x.selectAllCells(); }, {"get Cells()", "call Select()"}},
    {"block Formula read", [](ExcelSurface& x) { EXPECT_EQ(x.formula({1, 1}, {1, 1}), "x"); },
     {"get Cells(1 (32-bit), 1 (32-bit))", "get Cells(1 (32-bit), 1 (32-bit))", "get Range(object, object)",
      "get Formula()"}},
    {"block Formula write", [](ExcelSurface& x) { x.setFormula({2, 1}, {3, 2}, "y"); },
     withBlock({"put Formula(\"y\")"})},
    {"one-cell FormulaArray write", [](ExcelSurface& x) { x.setFormulaArray({2, 1}, {2, 1}, "=1"); },
     {"get Cells(2 (32-bit), 1 (32-bit))", "get Cells(2 (32-bit), 1 (32-bit))", "get Range(object, object)",
      "put FormulaArray(\"=1\")"}},
    {"block formulas as one array", [](ExcelSurface& x) { EXPECT_EQ(x.blockFormulas({2, 1}, {3, 2}).rows, 2); },
     withBlock({"get Formula()"})},
    {"ClearContents", [](ExcelSurface& x) { x.clearSelection(); }, {"get Selection()", "call ClearContents()"}},
    {"Merge", [](ExcelSurface& x) { x.mergeSelection(); },
     {"get DisplayAlerts()", "put DisplayAlerts(False)", "get Selection()", "call Merge()", "put DisplayAlerts(True)"}},
    {"Copy", [](ExcelSurface& x) { x.copySelection(); }, {"get Selection()", "call Copy()"}},
    {"AutoFill", [](ExcelSurface& x) { x.autoFill({2, 1}, {2, 1}, {2, 1}, {2, 3}); },
     {"get Cells(2 (32-bit), 1 (32-bit))", "get Cells(2 (32-bit), 1 (32-bit))", "get Range(object, object)",
      "get Cells(2 (32-bit), 1 (32-bit))", "get Cells(2 (32-bit), 3 (32-bit))", "get Range(object, object)",
      "call AutoFill(Destination:=object, Type:=0 (32-bit))"}},
};

// A1 holds "x", column C is 4.5 wide, row 5 is 30 points high.
nlohmann::json surfaceWorkbook() {
    nlohmann::json state = testing::workbook({{"cab", {{"A1", "x"}, {"A2", "=A1"}}}, {"tab", {}}});
    state["workbook"]["sheets"][0]["columnWidths"] = {{"C", 4.5}};
    state["workbook"]["sheets"][0]["rowHeights"] = {{"5", 30}};
    return state;
}

class ExcelSurfaceChain : public ::testing::TestWithParam<ChainCase> {};

TEST_P(ExcelSurfaceChain, MakesExactlyItsMemberChain) {
    ExcelOffice office(surfaceWorkbook());
    office.platform.excelCalls = std::make_shared<testing::CallRecorder>();
    ExcelSurface excel(office.platform.attach("Excel.Application"));

    GetParam().operation(excel);

    EXPECT_EQ(office.platform.excelCalls->calls, GetParam().calls);
}

INSTANTIATE_TEST_SUITE_P(Chains, ExcelSurfaceChain, ::testing::ValuesIn(kChains),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

TEST(ExcelSurface, FailsWithoutAnApplication) {
    ExcelSurface excel(nullptr);
    try {
        excel.selectRange("A1");
        FAIL() << "no failure";
    } catch (const automation::AutomationError& failure) {
        EXPECT_EQ(failure.number(), 91) << failure.description();
    }
}

// A merge that drops a value would make Excel ask and wait: the merge of
// the selection asks nothing, keeps the upper-left value and leaves
// DisplayAlerts as it found it, also when the merge fails.
TEST(ExcelSurface, MergingTheSelectionAsksNothingAndPutsDisplayAlertsBack) {
    ExcelOffice office(testing::workbook({{"cab", {{"B4", "x"}, {"B5", "y"}}}}));
    ExcelSurface excel(office.platform.attach("Excel.Application"));
    const auto application = office.platform.attach("Excel.Application");
    excel.selectRange("B4:B5");
    excel.mergeSelection();
    EXPECT_EQ(office.formula("cab", "B4"), "x");
    EXPECT_EQ(office.formula("cab", "B5"), "");
    EXPECT_EQ(application->get("DisplayAlerts"), automation::Variant(true));

    application->put("DisplayAlerts", false);
    office.platform.meter->failAt(office.platform.meter->total() + 4);  // the Merge
    EXPECT_THROW(excel.mergeSelection(), automation::AutomationError);
    EXPECT_EQ(application->get("DisplayAlerts"), automation::Variant(false));
}

TEST(ExcelSurface, ColumnNumberOutsideSixteenBitsOverflows) {
    ExcelOffice office(testing::workbook({{"cab", {}}}));
    ExcelSurface excel(office.platform.attach("Excel.Application"));
    EXPECT_THROW(excel.columnWidth(40000), automation::AutomationError);
    EXPECT_EQ(office.platform.meter->total(), 0) << "the overflow is found before Excel is called";
}

}  // namespace
}  // namespace cabledraw::excel
