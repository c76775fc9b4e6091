// The simulated Excel's formulas worked out by the engine: what a copy
// shows, what Formula keeps, what a change reaches and what it leaves.
#include <gtest/gtest.h>

#include "sim/excel/engine/ixion_engine.h"
#include "sim/excel/formula_engine.h"
#include "sim/excel/sheet.h"
#include "sim/excel/sim_excel.h"
#include "../sim/excel_fixture.h"

namespace cabledraw::sim::testing {
namespace {

using nlohmann::json;

struct CalculatedExcel : ExcelFixture {
    explicit CalculatedExcel(const json& state) : ExcelFixture(state) {
        excel->useFormulaEngine(excel::engine::makeIxionEngine());
    }
    // What a copy of the block shows, a tab between cells, a line a row.
    std::string shown(const std::string& address) {
        range(address)->call("Copy");
        return clipboard->text().value_or("");
    }
};

TEST(Calculation, CopyShowsWhatFormulasWorkOut) {
    struct Case {
        const char* name;
        const char* formula;
        const char* shown;
    };
    const Case cases[] = {
        {"sum of two cells", "=A1+B1", "5"},
        {"a cell on another sheet", "=notes!A1*2", "14"},
        {"a range", "=SUM(A1:B1)", "5"},
        {"a fraction with fifteen digits", "=1/3", "0.333333333333333"},
        {"a text", "=\"№ \"&A1", "№ 2"},
        {"a comparison of texts", "=IF(C1=\"ВВГ\",1,0)", "1"},
        {"Excel's own error", "=A1/0", "#DIV/0!"},
        {"an unknown name", "=NOSUCHNAME+1", "#NAME?"},
        {"an unfinished formula", "=1+", "#NAME?"},
        {"a function the engine lacks", "=ABS(-1)", "#NAME?"},
        {"a reference in R1C1", "=R1C1*10", "20"},
        {"COUNTIF of a text", "=COUNTIF(A1:C1,\"ВВГ\")", "1"},
        {"COUNTIF with an operator", "=COUNTIF(A1:B1,\">2\")+1", "2"},
        {"SUMIF over another range", "=SUMIF(A1:B1,\"<>3\",notes!A1:B1)", "7"},
    };
    for (const Case& c : cases) {
        CalculatedExcel excel(workbookOf(json::array(
            {{{"name", "cab"}, {"cells", {{"A1", "2"}, {"B1", "3"}, {"C1", "ВВГ"}, {"D1", c.formula}}}},
             {{"name", "notes"}, {"cells", {{"A1", "7"}}}}})));
        EXPECT_EQ(excel.shown("D1"), std::string(c.shown) + "\r\n") << c.name;
        excel.range("D1")->call("Select");
        EXPECT_EQ(excel.activeFormula(), c.formula) << c.name << ": Formula reads the formula";
    }
}

TEST(Calculation, ValueAndTextReadWhatTheCellShowsFormulaTheFormula) {
    CalculatedExcel excel(cabSheet({{"cells", {{"A1", "2"}, {"B1", "=A1*1.5"}, {"C1", "=A1/0"}, {"D1", "=\"к\"&A1"},
                                               {"E1", "=B1"}}}}));
    const auto read = [&](const char* address, const char* member) { return excel.range(address)->get(member); };
    EXPECT_EQ(read("B1", "Value"), automation::Variant(3.0));
    EXPECT_EQ(read("B1", "Text"), automation::Variant("3"));
    EXPECT_EQ(read("B1", "Formula"), automation::Variant("=A1*1.5"));
    EXPECT_EQ(read("C1", "Value"), automation::Variant::error(static_cast<std::int32_t>(0x800A07D7u))) << "#DIV/0!";
    EXPECT_EQ(read("D1", "Value"), automation::Variant("к2"));
    EXPECT_EQ(read("F1", "Value"), automation::Variant());
    EXPECT_EQ(read("B1:E1", "Text"), automation::Variant::null()) << "cells that show different texts";
    const auto values = read("A1:B1", "Value");
    ASSERT_EQ(values.type(), automation::Variant::Type::Array);
    EXPECT_EQ(values.asArray().at(0, 1), automation::Variant(3.0));
}

// The grouping's one-cell array formula, as it sets it in R1C1: its keys
// compared without regard to case, as Excel compares texts.
TEST(Calculation, ArrayFormulaSumsOverTheRowsItCompares) {
    const std::string sum =
        "=SUM(IF(cab!R4C4:R9C4=R1C,IF(cab!R4C5:R9C5=R2C,IF(cab!R4C21:R9C21=RC1,cab!R4C9:R9C9,0),0),0))";
    struct Case {
        const char* name;
        const char* i8;  // the value of the sixth data row
        const char* shown;
    };
    const Case cases[] = {
        {"constants", "10000", "10101\r\n1000\r\n"},
        {"a formula to calculate first", "=5000*2", "10101\r\n1000\r\n"},
        {"an error in the rows summed, where it is chosen", "=1/0", "#DIV/0!\r\n1000\r\n"},
    };
    for (const Case& c : cases) {
        CalculatedExcel excel(workbookOf(json::array(
            {{{"name", "tab"},
              {"cells", {{"B1", "a"}, {"B2", "x"}, {"A3", "r"}, {"A4", "s"}, {"C3", "=MAX(cab!I4:I7*2)"}}},
              {"arrays", {{"B3", sum}, {"B4", sum}}}},
             {{"name", "cab"},
              {"cells",
               {{"D4", "a"}, {"E4", "x"}, {"U4", "r"}, {"I4", "1"},
                {"D5", "b"}, {"E5", "x"}, {"U5", "r"}, {"I5", "10"},
                {"D6", "a"}, {"E6", "x"}, {"U6", "r"}, {"I6", "100"},
                {"D7", "a"}, {"E7", "x"}, {"U7", "s"}, {"I7", "1000"},
                {"D8", "A"}, {"E8", "X"}, {"U8", "R"}, {"I8", c.i8}}}}})));
        EXPECT_EQ(excel.shown("B3:B4"), c.shown) << c.name;
        excel.range("B3")->call("Select");
        EXPECT_EQ(excel.activeFormula(), sum) << c.name;
        EXPECT_EQ(excel.shown("C3"), "#NAME?\r\n") << "a range in an ordinary formula's arithmetic";
    }
}

TEST(Calculation, ArraySumsCompareAnEmptyKeyAsExcelDoes) {
    CalculatedExcel excel(workbookOf(json::array(
        {{{"name", "tab"},
          {"cells", {{"B2", "x"}, {"A3", "r"}}},
          {"arrays",
           {{"B3", "=SUM(IF(cab!R4C4:R6C4=R1C,IF(cab!R4C5:R6C5=R2C,IF(cab!R4C21:R6C21=RC1,cab!R4C9:R6C9,0),0),0))"},
            {"C3", "=SUM(IF(cab!R4C9:R6C9>5,cab!R4C9:R6C9,0))"}}}},
         {{"name", "cab"},
          {"cells",
           {{"E4", "x"}, {"U4", "r"}, {"I4", "5"},
            {"D5", "0"}, {"E5", "x"}, {"U5", "r"}, {"I5", "7"},
            {"D6", "a"}, {"E6", "x"}, {"U6", "r"}, {"I6", "100"}}}}})));
    EXPECT_EQ(excel.shown("B3:C3"), "12\t107\r\n") << "an empty key equals an empty cell and 0, not \"a\"";
}

// One R1C1 text in many cells reads from each cell: its keys (R1C, RC1)
// and its ranges when they are relative; a formula over the sums of a row
// sees each of them.
TEST(Calculation, ArraySumsReadEachCellsOwnReferences) {
    const std::string keyed = "=SUM(IF(cab!R4C4:R6C4=R1C,IF(cab!R4C21:R6C21=RC1,cab!R4C9:R6C9,0),0))";
    const std::string below = "=SUM(IF(R[2]C:R[3]C>1,R[2]C:R[3]C,0))";
    CalculatedExcel excel(workbookOf(json::array(
        {{{"name", "tab"},
          {"cells", {{"B1", "a"}, {"C1", "b"}, {"A3", "r"}, {"A4", "s"}, {"D3", "=B3+C3"}, {"D4", "=B4+C4"},
                     {"B8", "1"}, {"B9", "5"}, {"C8", "3"}, {"C9", "4"}}},
          {"arrays", {{"B3", keyed}, {"C3", keyed}, {"B4", keyed}, {"C4", keyed}, {"B6", below}, {"C6", below}}}},
         {{"name", "cab"},
          {"cells",
           {{"D4", "a"}, {"U4", "r"}, {"I4", "1"},
            {"D5", "b"}, {"U5", "r"}, {"I5", "10"},
            {"D6", "b"}, {"U6", "s"}, {"I6", "100"}}}}})));
    EXPECT_EQ(excel.shown("B3:D4"), "1\t10\t11\r\n0\t100\t100\r\n");
    EXPECT_EQ(excel.shown("B6:C6"), "5\t7\r\n") << "a relative range read below each cell";
}

TEST(Calculation, AChangeReachesTheFormulasThatDependOnItAndNoOthers) {
    // F1's stored value stands for one the engine cannot work out.
    CalculatedExcel excel(cabSheet({{"cells", {{"A1", "2"}, {"B1", "=A1*2"}, {"C1", "=B1+1"}, {"E1", "5"}, {"F1", "=ABS(E1)"},
                                               {"G1", "=F1*2+C1"}}},
                                    {"values", {{"B1", "4"}, {"C1", "5"}, {"F1", "5"}}}}));
    EXPECT_EQ(excel.shown("A1:G1"), "2\t4\t5\t\t5\t5\t15\r\n") << "stored values shown and read as they are";
    excel.range("A1")->put("Formula", automation::Variant("10"));
    EXPECT_EQ(excel.shown("A1:G1"), "10\t20\t21\t\t5\t5\t31\r\n") << "through B1 to C1 and G1; F1 untouched";
    excel.range("E1")->call("ClearContents");
    EXPECT_EQ(excel.shown("F1:G1"), "#NAME?\t#NAME?\r\n") << "a formula the engine lacks, reached by a change";
    const json sheet = excel.sheet();
    EXPECT_EQ(sheet["values"], json({{"B1", "20"}, {"C1", "21"}})) << "the state keeps no stale value, and no guess";
}

// A formula without a value is worked out, and so is every formula that
// reads it, though their values are stored; one it does not reach keeps its.
TEST(Calculation, AFormulaWithoutAValueReachesWhatReadsIt) {
    CalculatedExcel excel(cabSheet({{"cells", {{"A1", "2"}, {"B1", "=A1*2"}, {"C1", "=B1+1"}, {"D1", "=C1*10"},
                                               {"E1", "5"}, {"F1", "=ABS(E1)"}}},
                                    {"values", {{"C1", "999"}, {"D1", "999"}, {"F1", "5"}}}}));
    EXPECT_EQ(excel.shown("A1:F1"), "2\t4\t5\t50\t5\t5\r\n");
}

// A change on one sheet reaches a formula on another that reads it; a
// formula that reads only constants no change touched keeps its stored
// value, stale as it may be, and so does what reads it.
TEST(Calculation, AChangeReachesAcrossSheetsAndLeavesFormulasOfUntouchedConstants) {
    const json cab = {{"name", "cab"},
                      {"cells", {{"A1", "2"}, {"B1", "=A1*2"}, {"C1", "=B1+1"}, {"D1", "=tab!A1*3"}, {"E1", "=D1+C1"}}},
                      {"values", {{"B1", "99"}, {"C1", "100"}, {"D1", "3"}, {"E1", "103"}}}};
    const json tab = {{"name", "tab"}, {"cells", {{"A1", "1"}}}};
    CalculatedExcel excel(workbookOf(json::array({cab, tab})));
    excel.app->object("Worksheets", {automation::Variant("tab")})
        ->object("Range", {automation::Variant("A1")})
        ->put("Formula", automation::Variant("5"));
    EXPECT_EQ(excel.shown("A1:E1"), "2\t99\t100\t15\t115\r\n");
}

TEST(Calculation, BoundsWhatItTakes) {
    std::string deep = "=";
    for (int i = 0; i < 200; ++i) deep += "(";
    deep += "1";
    for (int i = 0; i < 200; ++i) deep += ")";
    const std::string longest = "=" + std::string(9000, '1');
    // What the engine's parser and dependency tracker cannot take: a NUL,
    // a "$" before nothing, a row without a column, a range over the sheet.
    CalculatedExcel excel(cabSheet({{"cells",
                                     {{"A1", deep},
                                      {"B1", longest},
                                      {"C1", std::string("=1+\0" "1", 4)},
                                      {"D1", "=A1*$"},
                                      {"E1", "=SUM(C2,$13,0)"},
                                      {"F1", "=IF(A:1,1)"},
                                      {"G1", "=1+1"}}}}));
    EXPECT_EQ(excel.shown("A1:G1"), "#NAME?\t#NAME?\t#NAME?\t#NAME?\t#NAME?\t#NAME?\t2\r\n");
}

}  // namespace
}  // namespace cabledraw::sim::testing
