// The calls Excel refuses, and what it answers.
#include <functional>

#include <gtest/gtest.h>

#include "excel_fixture.h"
#include "sim/excel/excel_errors.h"

namespace cabledraw::sim::testing {
namespace {

using automation::DispatchPtr;
using automation::InvokeKind;
using automation::Variant;
using nlohmann::json;
namespace hresult = automation::hresult;

struct ErrorCase {
    const char* name;
    std::function<void(DispatchPtr app)> call;
    std::int32_t number;
    const char* description;  // nullptr: not checked
};

void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

Variant i16(int value) { return Variant(static_cast<std::int16_t>(value)); }

void selectRange(const DispatchPtr& app, const char* address) { app->object("Range", {address})->call("Select"); }

class ExcelErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ExcelErrors, RefusedCallsFailAndChangeNothing) {
    const ErrorCase& c = GetParam();
    const json state = workbookOf(json::array({{{"name", "cab"}, {"cells", {{"A1", "x"}}}}, {{"name", "tab"}}}));
    ExcelFixture excel(state);
    try {
        c.call(excel.app);
        FAIL() << "no error";
    } catch (const automation::AutomationError& e) {
        EXPECT_EQ(e.number(), c.number) << e.description();
        if (c.description) {
            EXPECT_EQ(e.description(), c.description);
        }
    }
    EXPECT_EQ(excel.state(), ExcelFixture(state).state());
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, ExcelErrors,
    ::testing::Values(
        ErrorCase{"RowZero", [](auto app) { selectRange(app, "A0"); }, excel::kExcelFailure,
                  "Method 'Range' of object '_Application' failed"},
        ErrorCase{"DecimalComma", [](auto app) { selectRange(app, "A3,5"); }, excel::kExcelFailure, nullptr},
        ErrorCase{"DecimalPoint", [](auto app) { selectRange(app, "A3.5"); }, excel::kExcelFailure, nullptr},
        ErrorCase{"DigitsFirst", [](auto app) { selectRange(app, "1A"); }, excel::kExcelFailure, nullptr},
        ErrorCase{"Empty", [](auto app) { selectRange(app, ""); }, excel::kExcelFailure, nullptr},
        ErrorCase{"PastXFD", [](auto app) { selectRange(app, "XFE1"); }, excel::kExcelFailure, nullptr},
        ErrorCase{"PastLastRow", [](auto app) { selectRange(app, "A1048577"); }, excel::kExcelFailure, nullptr},
        ErrorCase{"NumberForAddress", [](auto app) { app->get("Range", {i16(1)}); }, hresult::kTypeMismatch,
                  nullptr},
        ErrorCase{"RelativePastTheEdge",
                  [](auto app) { app->object("Range", {"XFD1"})->get("Range", {"B1"}); }, excel::kExcelFailure,
                  "Method 'Range' of object 'Range' failed"}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Indexes, ExcelErrors,
    ::testing::Values(
        ErrorCase{"UnknownSheet", [](auto app) { app->object("Sheets", {"nope"})->call("Select"); },
                  excel::kBadIndex, "Subscript out of range"},
        ErrorCase{"SheetNumberPastTheLast", [](auto app) { app->get("Sheets", {i16(3)}); }, excel::kBadIndex,
                  nullptr},
        ErrorCase{"CellsRowZero", [](auto app) { app->get("Cells", {i16(0), i16(1)}); }, excel::kExcelFailure,
                  "Application-defined or object-defined error"},
        ErrorCase{"CellsPastXFD", [](auto app) { app->get("Cells", {i16(1), Variant(std::int32_t{16385})}); },
                  excel::kExcelFailure, nullptr},
        ErrorCase{"ColumnZero", [](auto app) { app->object("Columns", {i16(0)})->put("ColumnWidth", 5.0); },
                  excel::kExcelFailure, nullptr},
        ErrorCase{"ColumnNegative", [](auto app) { app->get("Columns", {i16(-2)}); }, excel::kExcelFailure, nullptr},
        ErrorCase{"RowPastTheLast", [](auto app) { app->get("Rows", {Variant(std::int32_t{1048577})}); },
                  excel::kExcelFailure, nullptr},
        ErrorCase{"OffsetAboveRow1",
                  [](auto app) { app->object("ActiveCell")->object("Offset", {i16(-1), i16(0)})->call("Select"); },
                  excel::kExcelFailure, nullptr},
        ErrorCase{"OffsetPastXFD", [](auto app) { app->object("Range", {"XFD5"})->get("Offset", {i16(0), i16(1)}); },
                  excel::kExcelFailure, nullptr},
        ErrorCase{"TextForNumber", [](auto app) { app->get("Cells", {Variant("2"), i16(1)}); },
                  hresult::kTypeMismatch, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Members, ExcelErrors,
    ::testing::Values(
        ErrorCase{"UnknownMember", [](auto app) { app->get("Foo"); }, hresult::kUnknownName, nullptr},
        ErrorCase{"UnknownRangeMember", [](auto app) { app->object("ActiveCell")->call("Explode"); },
                  hresult::kUnknownName, nullptr},
        ErrorCase{"PutOnReadOnly", [](auto app) { app->object("ActiveCell")->put("Row", i16(2)); },
                  hresult::kMemberNotFound, nullptr},
        ErrorCase{"TooManyArguments", [](auto app) { app->get("Range", {"A1", "B2", "C3"}); },
                  hresult::kBadParamCount, nullptr},
        ErrorCase{"UnknownNamedArgument",
                  [](auto app) {
                      app->object("ActiveCell")->call("AutoFill", {}, {{"Target", Variant(app->get("ActiveCell"))}});
                  },
                  excel::kParamNotFound, nullptr},
        ErrorCase{"SelectOnAnInactiveSheet",
                  [](auto app) { app->object("Sheets", {"tab"})->object("Range", {"A1"})->call("Select"); },
                  excel::kExcelFailure, "Select method of Range class failed"},
        ErrorCase{"FormulaArrayOverABlock", [](auto app) { app->object("Range", {"A2:A3"})->put("FormulaArray", "=1"); },
                  excel::kExcelFailure, "Unable to set the FormulaArray property of the Range class"},
        ErrorCase{"ArrayFormulaWithADecimalComma",
                  [](auto app) { app->object("Range", {"B2"})->put("FormulaArray", "=SUM(IF(cab!R4C4:R9C4=R1,5C,1,0))"); },
                  excel::kExcelFailure, nullptr},
        ErrorCase{"ArrayFormulaWithADecimalPoint",
                  [](auto app) { app->object("Range", {"B2"})->put("FormulaArray", "=SUM(IF(cab!R4C4:R9C4=R1.5C,1,0))"); },
                  excel::kExcelFailure, nullptr},
        ErrorCase{"FormulaLeftOpen", [](auto app) { app->object("Range", {"B2"})->put("Formula", "=SUM(A1"); },
                  excel::kExcelFailure, nullptr},
        ErrorCase{"ObjectAsFormula",
                  [](auto app) { app->object("Range", {"B2"})->put("Formula", Variant(app->get("ActiveCell"))); },
                  hresult::kTypeMismatch, nullptr},
        ErrorCase{"SheetAsRangeCorner", [](auto app) { app->get("Range", {app->get("ActiveSheet")}); },
                  hresult::kTypeMismatch, nullptr},
        ErrorCase{"OtherSheetsRangeAsCorner",
                  [](auto app) { app->get("Range", {app->object("Sheets", {"tab"})->get("Range", {"A1"})}); },
                  excel::kExcelFailure, "Method 'Range' of object '_Application' failed"},
        ErrorCase{"SheetAsFillDestination",
                  [](auto app) { app->object("Range", {"A1"})->call("AutoFill", {app->get("ActiveSheet")}); },
                  hresult::kTypeMismatch, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ExcelWithoutWorkbook, EveryWorksheetOperationFails) {
    for (const json& state : {json::object(), json({{"workbook", nullptr}})}) {
        ExcelFixture excel(state);
        EXPECT_EQ(excel.app->get("Name"), Variant("Microsoft Excel"));
        for (const char* member : {"Sheets", "Range", "Cells", "Columns", "Rows", "ActiveCell", "Selection",
                                   "ActiveSheet", "ActiveWorkbook"}) {
            const std::vector<Variant> args = member == std::string("Range") ? std::vector<Variant>{"A1"}
                                                                             : std::vector<Variant>{};
            EXPECT_EQ(errorNumberOf([&] { excel.app->invoke(member, InvokeKind::PropertyGet, args, {}); }),
                      excel::kExcelFailure)
                << member;
        }
        EXPECT_EQ(excel.state()["workbook"], nullptr);
    }
}

}  // namespace
}  // namespace cabledraw::sim::testing
