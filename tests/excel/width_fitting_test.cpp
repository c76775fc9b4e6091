// "подбор" and the width fitting under both failure rules.

#include <map>

#include <gtest/gtest.h>

#include "excel/control_parameters.h"
#include "excel/header_scan.h"
#include "excel/width_fitting.h"
#include "excel/workbook_commands.h"
#include "excel/excel_office.h"

namespace cabledraw::excel {
namespace {

using testing::columnLetters;
using testing::ExcelOffice;
using Entries = std::array<const char*, 5>;
using Widths = std::map<int, double>;  // column -> width, for the columns that change

constexpr int kColumns = 19;
constexpr double kWidth = 10;  // every column: S = 190

nlohmann::json tableWorkbook() {
    nlohmann::json cells = nlohmann::json::object();
    nlohmann::json widths = nlohmann::json::object();
    for (int i = 1; i <= kColumns; ++i) {
        cells[columnLetters(i) + "3"] = "h" + std::to_string(i);
        widths[columnLetters(i)] = kWidth;
    }
    nlohmann::json state = testing::workbook({{"cab", cells}});
    state["workbook"]["sheets"][0]["columnWidths"] = widths;
    return state;
}

// Text1 is an input here, the total width wanted, where "считать" writes the measured sum into it.
void setEntries(app::FormModel& controls, const Entries& entries, const char* text1) {
    for (int i = 0; i < 5; ++i) controls.setText("Combo3(" + std::to_string(i) + ")", entries[i]);
    controls.setText("Text1", text1);
}

// A column absent from the state has the default width, 8.43. The contains check has to come
// first: operator[] on a const json must not be given a missing key.
double widthOf(const ExcelOffice& office, int column) {
    const nlohmann::json widths = office.sheet("cab").value("columnWidths", nlohmann::json::object());
    const std::string letters = columnLetters(column);
    return widths.contains(letters) ? widths[letters].get<double>() : 8.43;
}

// Looks past the table to column Z, so that a write to a wrong column shows. The tolerance is for
// shares such as 7.57, which come from floating-point subtraction.
void expectWidths(const ExcelOffice& office, const Widths& changed) {
    for (int column = 1; column <= 26; ++column) {
        const auto it = changed.find(column);
        const double want = it != changed.end() ? it->second : column <= kColumns ? kWidth : 8.43;
        EXPECT_NEAR(widthOf(office, column), want, 1e-9) << "column " << column;
    }
}

// The columns whose widths were written, in the order of the writes.
std::vector<std::string> adjustedColumns(const testing::CallRecorder& log) {
    std::vector<std::string> columns;
    // The call just before a width is put is the one that fetched the column, so that entry names
    // it. Starting at 1 leaves an entry to look back at.
    for (std::size_t i = 1; i < log.calls.size(); ++i)
        if (log.calls[i].rfind("put ColumnWidth", 0) == 0) columns.push_back(log.calls[i - 1]);
    return columns;
}

std::string columnsCall(int n) { return "get Columns(" + std::to_string(n) + " (16-bit))"; }

struct FitCase {
    const char* name;
    Entries entries;
    const char* text1;
    Widths widths;
    std::vector<int> order;
};

// The excess E = 190 - Text1 is shared among the N entries in use: each but the last takes P =
// floor(E / N), and the last takes what remains. A negative entry counts back from the table's
// end: 19 + 1 - 2 = 18. Target 180 with two entries gives 5 and 5, so column 3 named twice goes
// from 10 to 5 to 0. Column 25 starts from the default: 8.43 - 1 = 7.43. When the widths already
// fit, an entry "x" causes no failure.
const FitCase kFits[] = {
    // E = 23.57: P = 4 for entries 1 to 4, the last takes 7.57.
    {"DefaultsNarrow", {"2", "7", "8", "-2", "-1"}, "166,43", {{2, 6}, {7, 6}, {8, 6}, {18, 6}, {19, 2.43}},
     {2, 7, 8, 18, 19}},
    // E = -3.57: P = floor(-0.714) = -1, the last takes +0.43.
    {"DefaultsWiden", {"2", "7", "8", "-2", "-1"}, "193,57", {{2, 11}, {7, 11}, {8, 11}, {18, 11}, {19, 9.57}},
     {2, 7, 8, 18, 19}},
    {"BelowAHundredthChangesNothing", {"2", "7", "8", "-2", "-1"}, "190,004", {}, {}},
    {"UnusedEntriesAfterTheUsedOnes", {"5", "-1", "0", "0", "0"}, "180", {{5, 5}, {19, 5}}, {5, 19}},
    {"SameColumnTwiceFromItsNewWidth", {"3", "3", "0", "0", "0"}, "180", {{3, 0}}, {3, 3}},
    {"EntryBeyondTheTable", {"25", "0", "0", "0", "0"}, "189", {{25, 7.43}}, {25}},
    {"EntryNotANumberWhileWidthsFit", {"x", "7", "8", "-2", "-1"}, "190", {}, {}},
};

class FitCommand : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitCommand, AdjustsTheChosenColumnsInEntryOrder) {
    const FitCase& c = GetParam();
    ExcelOffice office(tableWorkbook());
    office.platform.excelCalls = std::make_shared<testing::CallRecorder>();
    setEntries(office.form.controls, c.entries, c.text1);

    Command10_Click(office.form, office.platform);

    EXPECT_TRUE(office.platform.shownFailures().empty()) << office.platform.shownFailures().front();
    EXPECT_EQ(office.platform.messages, std::vector<std::string>{"подобрано"});
    EXPECT_EQ(office.form.controls.text("Combo4"), "19");
    expectWidths(office, c.widths);
    std::vector<std::string> order;
    for (int column : c.order) order.push_back(columnsCall(column));
    // The final widths cannot show the order or a repeat, so the writes themselves are compared:
    // column 3 named twice must be written twice.
    EXPECT_EQ(adjustedColumns(*office.platform.excelCalls), order);
}

INSTANTIATE_TEST_SUITE_P(Fits, FitCommand, ::testing::ValuesIn(kFits),
                         [](const auto& info) { return std::string(info.param.name); });

struct FitFailureCase {
    const char* name;
    Entries entries;
    const char* text1;
    Widths widths;  // what was done before the failure
};

// What is left depends on when the step fails. Entry -30 gives 20 - 30 = -10, but column 5 has had
// its share by then and stays at 5. Target 100 makes E = 90 and P = 18, so column 2 would get 10 -
// 18 = -8. A fifth entry that is not a number ends the command before any width is written.
const FitFailureCase kFitFailures[] = {
    {"ZeroEntryBeforeAUsedOne", {"0", "5", "-1", "0", "0"}, "180", {}},
    {"NegativeEntryPastColumnA", {"5", "-30", "0", "0", "0"}, "180", {{5, 5}}},
    {"AllEntriesZero", {"0", "0", "0", "0", "0"}, "180", {}},
    {"UnusedEntryNotANumber", {"2", "7", "8", "-2", "x"}, "180", {}},
    {"TargetNotANumber", {"2", "7", "8", "-2", "-1"}, "abc", {}},
    {"WidthExcelRefuses", {"2", "7", "8", "-2", "-1"}, "100", {}},
};

class FitCommandFailure : public ::testing::TestWithParam<FitFailureCase> {};

TEST_P(FitCommandFailure, StopsAtTheFailingStepKeepingWhatWasDone) {
    const FitFailureCase& c = GetParam();
    ExcelOffice office(tableWorkbook());
    setEntries(office.form.controls, c.entries, c.text1);

    Command10_Click(office.form, office.platform);

    ASSERT_EQ(office.platform.shownFailures().size(), 1u);
    EXPECT_EQ(office.platform.shownFailures()[0].rfind("подбор: ", 0), 0u) << office.platform.shownFailures()[0];
    EXPECT_TRUE(office.platform.messages.empty()) << office.platform.messages.front();
    EXPECT_EQ(office.form.controls.text("Combo4"), "19") << "the count written before the failure stays";
    expectWidths(office, c.widths);
}

INSTANTIATE_TEST_SUITE_P(Failures, FitCommandFailure, ::testing::ValuesIn(kFitFailures),
                         [](const auto& info) { return std::string(info.param.name); });

// The draw command's rule: each failing step is left out and the rest goes on.
struct SkipCase {
    const char* name;
    Entries entries;
    const char* text1;
    Widths widths;
    int skipped;
};

// Only the first N entries are used, N being how many are non-zero numbers. With {0, 5, 0, 0, 0} N
// is 1, so the first entry is also the last and takes all of E = 10, but it names column 0 and the
// excess is lost. With {2, x, 8, 0, 0} the 8 is never reached. A failed split or target counts as
// one skip, not one for each entry.
const SkipCase kSkips[] = {
    // N = 2, P = 5: entry 1 names column 0 and loses its share; column 5 takes E - P.
    {"ZeroEntryBeforeAUsedOne", {"0", "5", "-1", "0", "0"}, "180", {{5, 5}}, 1},
    {"WholeExcessToAnEntryNamingNoColumn", {"0", "5", "0", "0", "0"}, "180", {}, 1},
    {"AllEntriesZeroSplitFails", {"0", "0", "0", "0", "0"}, "180", {}, 1},
    // "x" is not counted: N = 2, and entry 2 names no column.
    {"EntryNotANumberCountsAsZero", {"2", "x", "8", "0", "0"}, "180", {{2, 5}}, 2},
    {"TargetNotANumberLeavesTheFittingOut", {"2", "7", "8", "-2", "-1"}, "abc", {}, 1},
};

class FitSkippingFailures : public ::testing::TestWithParam<SkipCase> {};

TEST_P(FitSkippingFailures, LeavesOutEachFailingStep) {
    const SkipCase& c = GetParam();
    ExcelOffice office(tableWorkbook());
    setEntries(office.form.controls, c.entries, c.text1);
    int skipped = 0;
    auto steps = commands::StepRunner::skipAndGoOn(
        [&](std::string_view, const errors::Error&) { ++skipped; });
    ExcelSurface excel(office.platform.attach("Excel.Application"));
    // Called without a command around them, the scan and the fitting need the sheet selected
    // first.
    excel.selectSheet("cab");

    const HeaderScan scan = scanTableHeader(excel, office.form.controls, office.platform.numberLocale(), steps);
    // The scan goes first because the fitting takes its result; both share one runner, so
    // `skipped` covers the two.
    fitWidths(excel, widthFittingParameters(office.form.controls, office.platform.numberLocale()), steps, scan);

    EXPECT_EQ(skipped, c.skipped);
    expectWidths(office, c.widths);
}

INSTANTIATE_TEST_SUITE_P(Skips, FitSkippingFailures, ::testing::ValuesIn(kSkips),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cabledraw::excel
