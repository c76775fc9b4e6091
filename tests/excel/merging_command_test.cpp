// Page cutting by row heights, and "Старт" merging runs page by page.

#include <gtest/gtest.h>

#include "excel/control_parameters.h"
#include "excel/page_cutting.h"
#include "excel/workbook_commands.h"
#include "excel/excel_office.h"

namespace cabledraw::excel {
namespace {

using testing::ExcelOffice;

// Column A filled in rows 4 to 3 + `rows`; `heights` overrides row heights;
// `columnB` fills B from row 4 on.
nlohmann::json journal(int rows, nlohmann::json heights = nlohmann::json::object(),
                       std::vector<std::string> columnB = {}) {
    nlohmann::json cells = nlohmann::json::object();
    for (int r = 4; r < 4 + rows; ++r) cells["A" + std::to_string(r)] = std::to_string(r);
    for (std::size_t i = 0; i < columnB.size(); ++i)
        if (!columnB[i].empty()) cells["B" + std::to_string(4 + i)] = columnB[i];
    nlohmann::json state = testing::workbook({{"cab", cells}});
    state["workbook"]["sheets"][0]["rowHeights"] = heights;
    return state;
}

struct CutCase {
    const char* name;
    nlohmann::json state;
    std::map<std::string, std::string> controls;
    std::string lengthColumn;
    std::vector<std::pair<int, int>> pages;
};

const CutCase kCuts[] = {
    {"FifteenPointRows", journal(100), {}, "A", {{4, 46}, {47, 94}, {95, 103}}},
    {"SumEqualToTheLimitFits", journal(5), {{"Text3", "30"}, {"Text4", "30"}}, "A", {{4, 5}, {6, 8}}},
    {"FirstRowTallerThanPageOne", journal(3, {{"4", 400}}), {{"Text3", "300"}}, "A", {{4, 3}, {4, 6}}},
    {"TallRowFurtherDownOpensAPage", journal(6, {{"7", 200}, {"9", 200}}), {{"Text3", "100"}, {"Text4", "100"}},
     "A", {{4, 6}, {7, 8}, {9, 9}}},
    {"EmptyFirstLengthCell", journal(0), {}, "A", {{4, 3}}},
    {"LengthColumnDecides", journal(10, {}, {"x", "y", "z"}), {}, "B", {{4, 6}}},
    {"TableFromAnotherRow", journal(10), {{"Combo2", "8"}}, "A", {{8, 13}}},
};

class PageCutting : public ::testing::TestWithParam<CutCase> {};

TEST_P(PageCutting, CutsByRowHeights) {
    const CutCase& c = GetParam();
    ExcelOffice office(c.state);
    for (const auto& [control, text] : c.controls) office.form.controls.setText(control, text);
    ExcelSurface excel(office.platform.attach("Excel.Application"));

    const PageTable pages = cutPages(excel, pageCuttingParameters(office.form.controls, office.platform.numberLocale(), c.lengthColumn));

    std::vector<std::pair<int, int>> got;
    for (const Page& page : pages) got.emplace_back(page.firstRow, page.lastRow);
    EXPECT_EQ(got, c.pages);
}

INSTANTIATE_TEST_SUITE_P(Cuts, PageCutting, ::testing::ValuesIn(kCuts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PageCutting, GrowsPastAHundredPages) {
    ExcelOffice office(journal(250));
    office.form.controls.setText("Text3", "15");
    office.form.controls.setText("Text4", "15");
    ExcelSurface excel(office.platform.attach("Excel.Application"));
    // Page 1 holds one row, every later page two (its opening row is not counted).
    const PageTable pages = cutPages(excel, pageCuttingParameters(office.form.controls, office.platform.numberLocale(), "A"));
    ASSERT_EQ(pages.size(), 126u);
    EXPECT_EQ(pages.back().firstRow, 253);
    EXPECT_EQ(pages.back().lastRow, 253);
}

struct MergeCase {
    const char* name;
    nlohmann::json state;
    std::map<std::string, std::string> controls;
    std::vector<std::string> merged;
    std::map<std::string, std::string> cells;  // column B afterwards
};

const std::vector<std::string> kRuns = {"a", "a", "A", "", "", "=1", "1", "1"};

const MergeCase kMerges[] = {
    // Single cells pass through the merge and add nothing; empty cells run too.
    {"RunsWithinAPage", journal(8, {}, kRuns), {}, {"B4:B5", "B7:B8", "B10:B11"},
     {{"B4", "a"}, {"B5", ""}, {"B6", "A"}, {"B9", "=1"}, {"B10", "1"}, {"B11", ""}}},
    {"LastRowDifferentStaysSingle", journal(3, {}, {"a", "a", "b"}), {}, {"B4:B5"},
     {{"B4", "a"}, {"B5", ""}, {"B6", "b"}}},
    {"RunsBreakAtPageBoundaries", journal(100, {}, std::vector<std::string>(100, "x")), {},
     {"B4:B46", "B47:B94", "B95:B103"}, {{"B4", "x"}, {"B46", ""}, {"B47", "x"}, {"B95", "x"}, {"B103", ""}}},
    {"EmptyFirstPage", journal(3, {{"4", 400}}, {"x", "x", "x"}), {{"Text3", "300"}}, {"B4:B6"},
     {{"B4", "x"}, {"B5", ""}, {"B6", ""}}},
    {"ColumnADecidesTheLength", journal(3, {}, {"x", "x", "x", "x", "x"}), {}, {"B4:B6"},
     {{"B6", ""}, {"B7", "x"}, {"B8", "x"}}},
    {"SingleRowPageMergesNothing", journal(1, {}, {"x"}), {}, {}, {{"B4", "x"}}},
    {"EmptyCellsInAnotherColumn", journal(3, {}, {"x", "x", "x"}), {{"Text6", "3"}}, {"C4:C6"}, {{"B5", "x"}}},
};

class MergeCommand : public ::testing::TestWithParam<MergeCase> {};

TEST_P(MergeCommand, MergesRunsPageByPage) {
    const MergeCase& c = GetParam();
    ExcelOffice office(c.state);
    for (const auto& [control, text] : c.controls) office.form.controls.setText(control, text);

    Command6_Click(office.form, office.platform);

    EXPECT_TRUE(office.platform.shownFailures().empty()) << office.platform.shownFailures().front();
    EXPECT_EQ(office.platform.messages, std::vector<std::string>{"объединение завершено"});
    EXPECT_EQ(office.sheet("cab").value("merged", nlohmann::json::array()), nlohmann::json(c.merged));
    for (const auto& [address, text] : c.cells) EXPECT_EQ(office.formula("cab", address), text) << address;
}

INSTANTIATE_TEST_SUITE_P(Merges, MergeCommand, ::testing::ValuesIn(kMerges),
                         [](const auto& info) { return std::string(info.param.name); });

struct MergeFailureCase {
    const char* name;
    int rows;
    std::map<std::string, std::string> controls;
    char decimalSeparator;
};

const MergeFailureCase kMergeFailures[] = {
    {"ColumnExcelRefuses", 3, {{"Text6", "0"}}, ','},
    {"ColumnNotANumber", 3, {{"Text6", "B"}}, ','},
    {"LaterPageLimitInTheWrongLocale", 100, {}, '.'},
};

class MergeCommandFailure : public ::testing::TestWithParam<MergeFailureCase> {};

TEST_P(MergeCommandFailure, EndsWithOneShownFailure) {
    const MergeFailureCase& c = GetParam();
    ExcelOffice office(journal(c.rows, {}, std::vector<std::string>(c.rows, "x")), c.decimalSeparator);
    for (const auto& [control, text] : c.controls) office.form.controls.setText(control, text);

    Command6_Click(office.form, office.platform);

    ASSERT_EQ(office.platform.shownFailures().size(), 1u);
    EXPECT_EQ(office.platform.shownFailures()[0].rfind("Старт: ", 0), 0u) << office.platform.shownFailures()[0];
    EXPECT_TRUE(office.platform.messages.empty());
    EXPECT_FALSE(office.sheet("cab").contains("merged") && !office.sheet("cab")["merged"].empty());
}

INSTANTIATE_TEST_SUITE_P(Failures, MergeCommandFailure, ::testing::ValuesIn(kMergeFailures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MergeCommand, OnePageNeedsNoLaterLimit) {
    ExcelOffice office(journal(10), '.');
    office.form.controls.setText("Text3", "659");
    Command6_Click(office.form, office.platform);
    EXPECT_EQ(office.platform.messages, std::vector<std::string>{"объединение завершено"});
}

}  // namespace
}  // namespace cabledraw::excel
