// "Группировать": the two-way summary of the data sheet on the output sheet.

#include <gtest/gtest.h>

#include "excel/sheet_reference.h"
#include "excel/workbook_commands.h"
#include "excel/excel_office.h"

namespace cabledraw::excel {
namespace {

using testing::columnLetters;
using testing::ExcelOffice;

// Six header cells (A3:F3), so K = 6 and the row keys stand in column H.
nlohmann::json dataCells(std::initializer_list<std::array<const char*, 4>> rows) {
    nlohmann::json cells = {{"A3", "a"}, {"B3", "b"}, {"C3", "c"}, {"D3", "d"}, {"E3", "e"}, {"F3", "f"}};
    int row = 4;
    for (const auto& [first, second, rowKey, value] : rows) {
        const std::string r = std::to_string(row++);
        for (const auto& [column, text] : {std::pair{"D", first}, {"E", second}, {"H", rowKey}, {"I", value}})
            if (*text) cells[column + r] = text;
    }
    return cells;
}

std::string formulaFor(const std::string& sheet, int lastRow, int firstKeyRow, int rowKeyColumn) {
    const std::string r = std::to_string(lastRow), k = std::to_string(rowKeyColumn);
    return "=SUM(IF(" + sheet + "!R4C4:R" + r + "C4=R" + std::to_string(firstKeyRow) + "C,IF(" + sheet +
           "!R4C5:R" + r + "C5=R" + std::to_string(firstKeyRow + 1) + "C,IF(" + sheet + "!R4C" + k + ":R" + r +
           "C" + k + "=RC1," + sheet + "!R4C9:R" + r + "C9,0),0),0))";
}

const auto kKeys = dataCells({
    {"ab", "c", "r1", "1"},
    {"a", "bc", "r2", "2"},    // joins to "abc" as the first pair: no new column
    {"Ab", "c", "R1", "3"},    // letter case makes new keys
    {"=X1", "c", "r1", "4"},   // a formula key is kept as its text
    {"", "tail", "", ""},      // ends the scan, and still adds its pair
    {"zz", "zz", "r9", "9"},   // below the end: never read
});

TEST(GroupingCommand, SummarisesDistinctKeysInOrderOfFirstAppearance) {
    ExcelOffice office(testing::workbook({{"cab", kKeys}, {"tab", {{"Z9", "old"}, {"B2", "old"}}}}));
    office.form.controls.setText("Combo4", "3");

    Command3_Click(office.form, office.platform);

    EXPECT_TRUE(office.platform.shownFailures().empty()) << office.platform.shownFailures().front();
    EXPECT_EQ(office.platform.messages, std::vector<std::string>{"операция завершена"});
    EXPECT_EQ(office.form.controls.text("Combo4"), "6");
    EXPECT_EQ(sim::json::excelToJson(*office.excel)["workbook"]["activeSheet"], "tab");
    const std::map<std::string, std::string> keys = {
        {"A1", ""},   {"A2", ""},   {"B1", "ab"}, {"B2", "c"},  {"C1", "Ab"}, {"C2", "c"}, {"D1", "=X1"},
        {"D2", "c"},  {"E1", ""},   {"E2", "tail"}, {"F1", ""}, {"F2", ""},   {"Z9", ""},  {"A3", "r1"},
        {"A4", "r2"}, {"A5", "R1"}, {"A6", ""},
    };
    for (const auto& [address, text] : keys) EXPECT_EQ(office.formula("tab", address), text) << address;
    // Column H is empty first in row 8 (the "tail" row): the ranges end at row 9.
    const std::string text = formulaFor("cab", 9, 1, 8);
    for (const char* column : {"B", "C", "D", "E"})
        for (const char* row : {"3", "4", "5"})
            EXPECT_EQ(office.formula("tab", std::string(column) + row), text) << column << row;
    EXPECT_EQ(office.formula("tab", "F3"), "");
    EXPECT_EQ(office.formula("tab", "B6"), "");
}

TEST(GroupingCommand, FreeRowsAboveMoveEveryRow) {
    ExcelOffice office(testing::workbook({{"cab", dataCells({{"x", "y", "r", "1"}})}, {"tab", {}}}));
    office.form.controls.setText("Text11", "2");

    Command3_Click(office.form, office.platform);

    EXPECT_EQ(office.formula("tab", "B3"), "x");
    EXPECT_EQ(office.formula("tab", "B4"), "y");
    EXPECT_EQ(office.formula("tab", "A5"), "r");
    EXPECT_EQ(office.formula("tab", "B5"), formulaFor("cab", 6, 3, 8));
    EXPECT_EQ(office.formula("tab", "B1"), "");
}

TEST(GroupingCommand, FormulaTextOfTheLongJournal) {
    nlohmann::json cells = {{"D4", "k1"}, {"E4", "k2"}};
    for (int i = 1; i <= 19; ++i) cells[columnLetters(i) + "3"] = "h";
    for (int row = 4; row <= 118; ++row) cells["U" + std::to_string(row)] = "r";
    ExcelOffice office(testing::workbook({{"cab", cells}, {"tab", {}}}));

    Command3_Click(office.form, office.platform);

    EXPECT_EQ(office.formula("tab", "B3"),
              "=SUM(IF(cab!R4C4:R120C4=R1C,IF(cab!R4C5:R120C5=R2C,IF(cab!R4C21:R120C21=RC1,cab!R4C9:R120C9,0),0),0))");
}

TEST(GroupingCommand, FormulaNamesTheDataSheet) {
    ExcelOffice office(testing::workbook(
        {{"cab", dataCells({{"cabkey", "y", "r", "1"}})}, {"Лист 1", dataCells({{"x", "y", "r", "1"}})}, {"tab", {}}}));
    office.form.controls.setText("Text9", "Лист 1");

    Command3_Click(office.form, office.platform);

    EXPECT_EQ(office.formula("tab", "B1"), "x");
    EXPECT_EQ(office.formula("tab", "B3"), formulaFor("'Лист 1'", 6, 1, 8));
}

struct SparseCase {
    const char* name;
    nlohmann::json cells;
    std::map<std::string, std::string> want;
};

const SparseCase kSparse[] = {
    // The formula cell is set, but no fill reaches back over column 1.
    {"NoPairs", dataCells({{"", "", "r1", "1"}, {"", "", "r2", "2"}}),
     {{"A3", "r1"}, {"A4", "r2"}, {"B3", formulaFor("cab", 7, 1, 8)}, {"B4", ""}}},
    // Column H is empty in row 4, so the ranges end at row 4. The first fill
    // spans the pairs' columns; none reaches back over row 2.
    {"NoRowKeys", dataCells({{"x", "y", "", "1"}, {"z", "y", "", "2"}}),
     {{"B1", "x"}, {"C1", "z"}, {"B3", formulaFor("cab", 4, 1, 8)}, {"C3", formulaFor("cab", 4, 1, 8)}, {"B2", "y"}}},
    // One pair: the first fill would copy the formula cell onto itself.
    {"OnePair", dataCells({{"x", "y", "r1", "1"}, {"x", "y", "r2", "2"}}),
     {{"B1", "x"}, {"A4", "r2"}, {"B3", formulaFor("cab", 7, 1, 8)}, {"B4", formulaFor("cab", 7, 1, 8)}, {"C3", ""}}},
    // One row key: the second fill would copy the formula row onto itself.
    {"OneRowKey", dataCells({{"x", "y", "r", "1"}, {"z", "y", "r", "2"}}),
     {{"C1", "z"}, {"A3", "r"}, {"B3", formulaFor("cab", 7, 1, 8)}, {"C3", formulaFor("cab", 7, 1, 8)}, {"B4", ""}}},
};

class GroupingSparse : public ::testing::TestWithParam<SparseCase> {};

TEST_P(GroupingSparse, WritesTheKeysThereAreAndFinishes) {
    ExcelOffice office(testing::workbook({{"cab", GetParam().cells}, {"tab", {}}}));

    Command3_Click(office.form, office.platform);

    EXPECT_TRUE(office.platform.shownFailures().empty()) << office.platform.shownFailures().front();
    EXPECT_EQ(office.platform.messages, std::vector<std::string>{"операция завершена"});
    for (const auto& [address, text] : GetParam().want) EXPECT_EQ(office.formula("tab", address), text) << address;
}

INSTANTIATE_TEST_SUITE_P(Sparse, GroupingSparse, ::testing::ValuesIn(kSparse),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GroupingCommand, EmptyCountFailsAfterThePairsAreWritten) {
    nlohmann::json cells = dataCells({{"x", "y", "r", "1"}});
    cells.erase("A3");
    ExcelOffice office(testing::workbook({{"cab", cells}, {"tab", {}}}));

    Command3_Click(office.form, office.platform);

    ASSERT_EQ(office.platform.shownFailures().size(), 1u);
    EXPECT_EQ(office.platform.shownFailures()[0].rfind("Группировать: ", 0), 0u) << office.platform.shownFailures()[0];
    EXPECT_TRUE(office.platform.messages.empty());
    EXPECT_EQ(office.form.controls.text("Combo4"), "");
    EXPECT_EQ(office.formula("tab", "B1"), "x");
    EXPECT_EQ(office.formula("tab", "A3"), "");
}

// Rows computed from a T past the sheet, in any build: the failure of an
// address Excel refuses, nothing written on the output sheet.
TEST(GroupingCommand, FreeRowsPastTheSheetFailAsTheirAddressWould) {
    for (const char* top : {"2147483648", "1e300", "99999999999", "-2147483649", "1048576"}) {
        ExcelOffice office(testing::workbook({{"cab", dataCells({{"x", "y", "r", "1"}})}, {"tab", {}}}));
        office.form.controls.setText("Text11", top);

        Command3_Click(office.form, office.platform);

        ASSERT_EQ(office.platform.shownFailures().size(), 1u) << top;
        EXPECT_EQ(office.platform.shownFailures()[0].rfind("Группировать: ", 0), 0u) << office.platform.shownFailures()[0];
        EXPECT_TRUE(office.platform.messages.empty()) << top;
        EXPECT_EQ(office.formula("tab", "B1"), "") << top;
    }
}

struct ReferenceCase {
    const char* name;
    const char* sheet;
    const char* reference;
};

const ReferenceCase kReferences[] = {
    {"Plain", "cab", "cab"},
    {"Cyrillic", "Лист1", "Лист1"},
    {"Underscore", "data_2", "data_2"},
    {"Space", "Лист 1", "'Лист 1'"},
    {"QuoteDoubled", "O'Brien", "'O''Brien'"},
    {"Dash", "data-2", "'data-2'"},
    {"LeadingDigit", "1cab", "'1cab'"},
    {"A1Cell", "AB12", "'AB12'"},
    {"R1C1Cell", "R1C1", "'R1C1'"},
    {"RowLetter", "r", "'r'"},
    {"ColumnLetter", "C", "'C'"},
    {"RelativeCell", "RC", "'RC'"},
    {"FourLettersThenDigits", "ABCD1", "ABCD1"},
    {"Empty", "", "''"},
};

class SheetReference : public ::testing::TestWithParam<ReferenceCase> {};

TEST_P(SheetReference, QuotesOnlyWhatNeedsIt) {
    EXPECT_EQ(sheetReference(GetParam().sheet), GetParam().reference);
}

INSTANTIATE_TEST_SUITE_P(Names, SheetReference, ::testing::ValuesIn(kReferences),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cabledraw::excel
