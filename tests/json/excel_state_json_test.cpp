// excel.json in and out: what is loaded is written back, with the changes
// made; a state that is not valid is refused.
#include <gtest/gtest.h>

#include "sim/excel_fixture.h"
#include "sim/office.h"

namespace cabledraw::sim::testing {
namespace {

using automation::Variant;
using nlohmann::json;

// Extra keys such as "comment", "author" and "version" must come back as they were. The active
// sheet is the second, so it differs from the default, and both sheets spell out even their empty
// maps, which a comparison of the whole document then covers.
const json kJournal = json::parse(R"json({
  "workbook": {
    "name": "journal.xlsx",
    "activeSheet": "tab",
    "sheets": [
      { "name": "cab", "defaultColumnWidth": 8.43, "defaultRowHeight": 15,
        "columnWidths": { "A": 4.5, "S": 12 }, "rowHeights": { "3": 30 },
        "cells": { "A1": "Кабельный журнал", "A4": "1", "D5": "=D4+1" },
        "arrays": { "B3": "=SUM(IF(cab!R4C4:R9C4=R1C,1,0))" },
        "merged": [ "B4:B6" ], "values": { "D5": "2" },
        "selection": "A1:B2", "activeCell": "B2", "comment": { "kept": true } },
      { "name": "tab", "defaultColumnWidth": 10, "defaultRowHeight": 12.75,
        "columnWidths": {}, "rowHeights": {}, "cells": {}, "arrays": {}, "merged": [], "values": {},
        "selection": "C3", "activeCell": "C3" }
    ],
    "author": "someone"
  },
  "version": 3
})json");

TEST(ExcelState, WritesBackWhatItLoaded) {
    ExcelFixture excel(kJournal);
    // JSON values are compared, so key order, or 15 against 15.0, makes no difference here.
    EXPECT_EQ(excel.state(), kJournal);
}

// The text written straight from the cells is the text of the state's JSON,
// whatever its keys' order, escapes and nesting.
TEST(ExcelState, ItsTextIsTheTextOfItsJson) {
    json orderAndEscapes = kJournal;
    auto& cells = orderAndEscapes["workbook"]["sheets"][0]["cells"];
    // Keys sort as text, A10 before A2 and AA1 before B1, which is the order of neither rows nor
    // columns; text written straight from the cells must still follow it.
    for (const char* address : {"A10", "A2", "AA1", "B1", "XFD1048576", "a3"}) cells[address] = address;
    // Covers each kind of character: the quote and backslash gain a backslash, the tab and the
    // control character are escaped, and the Cyrillic stays as it is.
    cells["C7"] = "\"quoted\" back\\slash\ttab\u0001 Кабель";
    orderAndEscapes["otherWorkbooks"] = json::array(
        {{{"name", "other.xlsx"}, {"sheets", {{{"name", "s"}, {"cells", {{"B2", "x"}}}, {"deep", {{"a", {1, {2}}}}}}}}}});
    orderAndEscapes["a first key"] = json::array();
    // The last two states have no workbook, one by null and one by leaving the key out.
    for (const json& state : {kJournal, orderAndEscapes, json::parse(R"({"workbook": null, "z": {}})"), json::object()}) {
        ExcelFixture excel(state);
        // Compared with state() and not with the input, so how loading spells a key such as "a3"
        // is not settled here.
        EXPECT_EQ(sim::json::excelToText(*excel.excel), excel.state().dump(2)) << state.dump();
    }
}

TEST(ExcelState, ChangesSurviveAWriteAndARead) {
    ExcelFixture excel(kJournal);
    // The journal opens on "tab", and Columns asked of the application means the active sheet's,
    // so "cab" must be selected before the changes.
    excel.app->object("Sheets", {"cab"})->call("Select");
    excel.range("D6")->put("Formula", "=D5+1");
    excel.app->object("Columns", {std::int16_t{2}})->put("ColumnWidth", 20.5);
    excel.range("C4:C5")->call("Merge");
    excel.range("E7")->call("Select");

    ExcelFixture reloaded(excel.state());
    // Equality alone would also hold if both sides had lost a change, so the lines below look for
    // the changes themselves.
    EXPECT_EQ(reloaded.state(), excel.state());
    EXPECT_EQ(reloaded.activeAddress(), "$E$7");
    EXPECT_EQ(reloaded.range("D6")->get("Formula"), Variant("=D5+1"));
    EXPECT_EQ(reloaded.sheet()["merged"], json({"B4:B6", "C4:C5"}));
    EXPECT_EQ(reloaded.sheet()["columnWidths"]["B"], 20.5);
}

TEST(ExcelState, AbsentKeysTakeTheirDefaults) {
    ExcelFixture excel(json::parse(R"({"workbook": {"name": "b.xlsx", "sheets": [{"name": "one"}, {"name": "two"}]}})"));
    EXPECT_EQ(excel.app->object("ActiveSheet")->get("Name"), Variant("one"));
    EXPECT_EQ(excel.activeAddress(), "$A$1");
    EXPECT_EQ(excel.range("B2")->get("ColumnWidth"), Variant(8.43));
    EXPECT_EQ(excel.range("B2")->get("RowHeight"), Variant(15.0));
}

struct InvalidCase {
    const char* name;
    const char* state;
    const char* mentions;  // a part of the message
};

// Without this the test framework would print the struct's raw bytes, which are pointers and say
// nothing of the case.
void PrintTo(const InvalidCase& c, std::ostream* os) { *os << c.name; }

class ExcelInvalidState : public ::testing::TestWithParam<InvalidCase> {};

TEST_P(ExcelInvalidState, IsRefusedWithAClearMessage) {
    const InvalidCase& c = GetParam();
    try {
        // A slip in a case's own JSON throws the parser's exception, not OfficeStateError, so it
        // fails the test and does not pass for a refusal.
        sim::json::excelFromJson(json::parse(c.state), std::make_shared<Clipboard>());
        FAIL() << "accepted";
    } catch (const OfficeStateError& e) {
        EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
    }
}

// Adjacent literals join at compile time, so the result fits a const char*. `keys` must be a
// string literal that begins with a comma, since it follows the name; the closing part ends the
// sheet, the list, the workbook and the root.
#define SHEET(keys) R"({"workbook": {"name": "b.xlsx", "sheets": [{"name": "cab")" keys "}]}}"

// Limits are tried just past the edge: column XFE after XFD, width 256, height 410, row 0. "cab"
// and "CAB" count as one sheet name, and B4:B6 meets A5:C5 in B5.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExcelInvalidState,
    ::testing::Values(
        InvalidCase{"NotAnObject", "[1, 2]", "must be an object"},
        InvalidCase{"WorkbookNotAnObject", R"({"workbook": "journal"})", "workbook"},
        InvalidCase{"NoSheets", R"({"workbook": {"name": "b.xlsx", "sheets": []}})", "workbook.sheets"},
        InvalidCase{"NoWorkbookName", R"({"workbook": {"sheets": [{"name": "cab"}]}})", "workbook.name"},
        InvalidCase{"SheetWithoutName", R"({"workbook": {"name": "b.xlsx", "sheets": [{}]}})", "sheets[0].name"},
        InvalidCase{"SameSheetTwice", R"({"workbook": {"name": "b", "sheets": [{"name": "cab"}, {"name": "CAB"}]}})",
                    "given twice"},
        InvalidCase{"UnknownActiveSheet", R"({"workbook": {"name": "b", "activeSheet": "x", "sheets": [{"name": "c"}]}})",
                    "activeSheet"},
        InvalidCase{"BadCellKey", SHEET(R"(, "cells": {"A0": "x"})"), "\"A0\""},
        InvalidCase{"AbsoluteCellKey", SHEET(R"(, "cells": {"$A$1": "x"})"), "\"$A$1\""},
        InvalidCase{"NumberAsCellText", SHEET(R"(, "cells": {"A1": 5})"), "cells.A1"},
        InvalidCase{"CellInCellsAndArrays", SHEET(R"(, "cells": {"A1": "x"}, "arrays": {"A1": "=1"})"), "A1"},
        InvalidCase{"BadColumnKey", SHEET(R"(, "columnWidths": {"XFE": 3})"), "columnWidths"},
        InvalidCase{"WidthPast255", SHEET(R"(, "columnWidths": {"A": 256})"), "columnWidths.A"},
        InvalidCase{"WidthAsText", SHEET(R"(, "columnWidths": {"A": "4,5"})"), "columnWidths.A"},
        InvalidCase{"BadRowKey", SHEET(R"(, "rowHeights": {"0": 15})"), "rowHeights"},
        InvalidCase{"HeightPast409", SHEET(R"(, "rowHeights": {"3": 410})"), "rowHeights.3"},
        InvalidCase{"DefaultHeightNegative", SHEET(R"(, "defaultRowHeight": -1)"), "defaultRowHeight"},
        InvalidCase{"MergedNotAList", SHEET(R"(, "merged": "B4:B6")"), "merged"},
        InvalidCase{"MergedBadBlock", SHEET(R"(, "merged": ["B4:"])"), "merged"},
        InvalidCase{"MergedOverlapping", SHEET(R"(, "merged": ["B4:B6", "A5:C5"])"), "overlaps"},
        InvalidCase{"BadSelection", SHEET(R"(, "selection": "A1,B2")"), "selection"},
        InvalidCase{"BadActiveCell", SHEET(R"(, "activeCell": "A1:B2")"), "activeCell"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cabledraw::sim::testing
