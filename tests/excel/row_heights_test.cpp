// Row heights read in blocks, under both answers Excel gives for RowHeight
// over rows of differing heights (Null, or the first row's height), and
// the page cutting built on them.

#include <gtest/gtest.h>

#include "automation/automation_error.h"
#include "excel/control_parameters.h"
#include "excel/page_cutting.h"
#include "excel/row_heights.h"
#include "excel/excel_office.h"
#include "first_row_height_excel.h"

namespace cabledraw::excel {
namespace {

using testing::ExcelOffice;

enum class MixedAnswer { Null, FirstRow };

// Column A filled in rows 4 to 3 + `rows`, with the given row heights.
nlohmann::json journal(int rows, const std::map<int, double>& heights) {
    nlohmann::json cells = nlohmann::json::object();
    for (int r = 4; r < 4 + rows; ++r) cells["A" + std::to_string(r)] = std::to_string(r);
    nlohmann::json state = testing::workbook({{"cab", cells}});
    nlohmann::json rowHeights = nlohmann::json::object();
    for (const auto& [row, height] : heights) rowHeights[std::to_string(row)] = height;
    state["workbook"]["sheets"][0]["rowHeights"] = rowHeights;
    return state;
}

ExcelSurface surface(ExcelOffice& office, MixedAnswer answer) {
    automation::DispatchPtr exl = office.platform.attach("Excel.Application");
    return ExcelSurface(answer == MixedAnswer::FirstRow ? testing::firstRowHeightExcel(exl) : exl);
}

struct HeightCase {
    const char* name;
    int rows;
    std::map<int, double> heights;  // rows not named are 15 points
};

std::map<int, double> everyTenthRow(int rows, double height) {
    std::map<int, double> heights;
    for (int r = 13; r < 4 + rows; r += 10) heights[r] = height;
    return heights;
}

const HeightCase kHeights[] = {
    {"AllOfOneHeight", 1000, {}},
    {"OneTallerRowInTheMiddle", 1000, {{500, 30}}},
    {"FirstAndLastRowsDiffer", 257, {{4, 40}, {260, 9.75}}},
    {"EveryTenthRowTaller", 1000, everyTenthRow(1000, 30)},
    {"HiddenRows", 100, {{10, 0}, {11, 0}, {50, 0}}},
    {"OneRow", 1, {{4, 22.5}}},
};

class RowHeights : public ::testing::TestWithParam<std::tuple<HeightCase, MixedAnswer>> {};

TEST_P(RowHeights, GivesEachRowsHeightInOrder) {
    const auto& [c, answer] = GetParam();
    ExcelOffice office(journal(c.rows, c.heights));
    ExcelSurface excel = surface(office, answer);

    std::vector<double> expected;
    for (int r = 4; r < 4 + c.rows; ++r) expected.push_back(c.heights.contains(r) ? c.heights.at(r) : 15);
    EXPECT_EQ(readRowHeights(excel, 4, 3 + c.rows), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, RowHeights,
                         ::testing::Combine(::testing::ValuesIn(kHeights),
                                            ::testing::Values(MixedAnswer::Null, MixedAnswer::FirstRow)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == MixedAnswer::Null ? "_Null" : "_FirstRow");
                         });

TEST(RowHeightCalls, UniformRowsAnswerInOneQuestionAndAMixedBlockSplitsOnlyWhereItDiffers) {
    {
        ExcelOffice office(journal(10000, {}));
        ExcelSurface excel = surface(office, MixedAnswer::Null);
        readRowHeights(excel, 4, 10003);
        EXPECT_EQ(office.platform.meter->total(), 3) << "Rows, RowHeight and Height";
    }
    {
        ExcelOffice office(journal(1024, {{600, 30}}));
        ExcelSurface excel = surface(office, MixedAnswer::Null);
        readRowHeights(excel, 4, 1027);
        EXPECT_LE(office.platform.meter->total(), 60) << "about three calls a halving on each side of the row";
    }
}

TEST(PageCuttingInBlocks, EitherAnswerForMixedHeightsCutsTheSamePages) {
    const nlohmann::json state = journal(500, everyTenthRow(500, 30));
    std::vector<std::vector<std::pair<int, int>>> cuts;
    for (const MixedAnswer answer : {MixedAnswer::Null, MixedAnswer::FirstRow}) {
        ExcelOffice office(state);
        ExcelSurface excel = surface(office, answer);
        auto& pages = cuts.emplace_back();
        for (const Page& page : cutPages(excel, pageCuttingParameters(office.form.controls, office.platform.numberLocale(), "A")))
            pages.emplace_back(page.firstRow, page.lastRow);
    }
    EXPECT_EQ(cuts[0], cuts[1]);
    EXPECT_EQ(cuts[0].front(), std::make_pair(4, 42)) << "36 rows of 15 points and 3 of 30 make 630; row 43 makes 660";
}

struct SelectionCase {
    const char* name;
    int rows;
    std::map<std::string, std::string> controls;
    bool fails;
    std::string activeCell;
};

const SelectionCase kSelections[] = {
    {"OnTheFirstEmptyLengthCell", 100, {}, false, "A104"},
    {"EmptyTableStaysOnItsFirstCell", 0, {}, false, "A4"},
    {"LaterLimitNotANumberStopsOnTheRowThatNeedsIt", 100, {{"Text4", "абв"}}, true, "A48"},
    {"FirstLimitNotANumberStopsOnTheFirstRow", 100, {{"Text3", "абв"}}, true, "A4"},
};

class PageCuttingSelection : public ::testing::TestWithParam<SelectionCase> {};

TEST_P(PageCuttingSelection, LeavesTheCellAWalkDownTheColumnWouldStandOn) {
    const SelectionCase& c = GetParam();
    ExcelOffice office(journal(c.rows, {}));
    for (const auto& [control, text] : c.controls) office.form.controls.setText(control, text);
    ExcelSurface excel = surface(office, MixedAnswer::Null);

    bool failed = false;
    try {
        cutPages(excel, pageCuttingParameters(office.form.controls, office.platform.numberLocale(), "A"));
    } catch (const automation::AutomationError&) {
        failed = true;
    }

    EXPECT_EQ(failed, c.fails);
    EXPECT_EQ(office.sheet("cab")["activeCell"], c.activeCell);
    EXPECT_EQ(office.sheet("cab")["selection"], c.activeCell);
}

INSTANTIATE_TEST_SUITE_P(Cases, PageCuttingSelection, ::testing::ValuesIn(kSelections),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cabledraw::excel
