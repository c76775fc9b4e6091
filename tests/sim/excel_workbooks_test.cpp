// Several open workbooks: Workbooks.Add, Activate and Close as Excel does
// them, and excel.json keeping the ones that are not active.

#include <gtest/gtest.h>

#include "sim/excel_fixture.h"
#include "sim/excel/excel_errors.h"
#include "sim/office.h"

namespace cabledraw::sim::testing {
namespace {

using automation::NamedArgument;
using automation::Variant;
using nlohmann::json;

std::string activeWorkbook(ExcelFixture& f) { return f.app->object("ActiveWorkbook")->get("Name").asText(); }

TEST(ExcelWorkbooks, AddMakesAnEmptyActiveBookAndCloseBringsTheOneBeforeBack) {
    ExcelFixture f(cabSheet({{"cells", {{"A1", "x"}}}}));
    const auto book = f.app->object("Workbooks")->object("Add");
    EXPECT_EQ(book->get("Name").asText(), "Book1");
    EXPECT_EQ(activeWorkbook(f), "Book1");
    EXPECT_EQ(f.app->object("ActiveSheet")->get("Name").asText(), "Sheet1");
    EXPECT_EQ(f.activeFormula(), "") << "the application's members work on the new book";
    EXPECT_EQ(f.app->object("Workbooks")->get("Count"), Variant(std::int32_t{2}));

    book->call("Close", {}, {NamedArgument{"SaveChanges", false}});
    EXPECT_EQ(activeWorkbook(f), "journal.xlsx");
    EXPECT_EQ(f.activeFormula(), "x");
    EXPECT_EQ(errorNumberOf([&] { book->get("Name"); }), automation::hresult::kDisconnected);
    EXPECT_EQ(f.state(), ExcelFixture(cabSheet({{"cells", {{"A1", "x"}}}})).state());
}

TEST(ExcelWorkbooks, ActivateSwitchesTheBookAndOnlyTheActiveBooksSheetsCanBeSelected) {
    ExcelFixture f(cabSheet());
    const auto journal = f.app->object("ActiveWorkbook");
    const auto cab = f.app->object("Sheets", {"cab"});
    f.app->object("Workbooks")->call("Add");
    EXPECT_EQ(errorNumberOf([&] { cab->call("Select"); }), excel::kExcelFailure);
    journal->call("Activate");
    EXPECT_EQ(activeWorkbook(f), "journal.xlsx");
    EXPECT_EQ(f.app->object("Workbooks")->object("Item", {"BOOK1"})->get("Name").asText(), "Book1");
}

TEST(ExcelWorkbooks, ItSavesNothingAndTakesNoTemplate) {
    ExcelFixture f(cabSheet());
    EXPECT_EQ(errorNumberOf([&] { f.app->object("Workbooks")->call("Add", {"C:\\book.xltx"}); }), excel::kExcelFailure);
    const auto book = f.app->object("Workbooks")->object("Add");
    EXPECT_EQ(errorNumberOf([&] { book->call("Close", {}, {NamedArgument{"SaveChanges", true}}); }), excel::kExcelFailure);
    EXPECT_EQ(f.app->object("Workbooks")->get("Count"), Variant(std::int32_t{2}));
}

TEST(ExcelWorkbooks, TheBooksNotActiveAreKeptUnderOtherWorkbooks) {
    ExcelFixture f(cabSheet());
    f.app->object("Workbooks")->call("Add");
    const json state = f.state();
    EXPECT_EQ(state["workbook"]["name"], "Book1");
    ASSERT_EQ(state["otherWorkbooks"].size(), 1u);
    EXPECT_EQ(state["otherWorkbooks"][0]["name"], "journal.xlsx");
    EXPECT_EQ(sim::json::excelToJson(*sim::json::excelFromJson(state, f.clipboard)), state);

    json twice = state;
    twice["otherWorkbooks"][0]["name"] = "book1";
    EXPECT_THROW(sim::json::excelFromJson(twice, f.clipboard), OfficeStateError);
    EXPECT_THROW(sim::json::excelFromJson({{"otherWorkbooks", json::array({state["workbook"]})}}, f.clipboard),
                 OfficeStateError);
}

TEST(ExcelWorkbooks, HasArrayTellsArrayFormulasFromOthers) {
    ExcelFixture f(cabSheet({{"arrays", {{"B2", "=SUM(R1C)"}, {"C2", "=SUM(R1C)"}}}, {"cells", {{"D2", "=1"}}}}));
    EXPECT_EQ(f.range("B2:C2")->get("HasArray"), Variant(true));
    EXPECT_EQ(f.range("B2:D2")->get("HasArray"), Variant::null());
    EXPECT_EQ(f.range("D2")->get("HasArray"), Variant(false));
}

}  // namespace
}  // namespace cabledraw::sim::testing
