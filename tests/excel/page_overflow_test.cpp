// Page cutting over rows of several heights, found from totals of blocks
// of rows: the same pages as adding each row's height in turn, ties with
// the limit and heights whose sums round included, in few calls.

#include <random>

#include <gtest/gtest.h>

#include "excel/control_parameters.h"
#include "excel/page_cutting.h"
#include "excel/excel_office.h"

namespace cabledraw::excel {
namespace {

using testing::ExcelOffice;
using Pages = std::vector<std::pair<int, int>>;

// Column A filled in rows 4 on, one row a height.
nlohmann::json journal(const std::vector<double>& heights) {
    nlohmann::json cells = nlohmann::json::object();
    nlohmann::json rowHeights = nlohmann::json::object();
    for (std::size_t i = 0; i < heights.size(); ++i) {
        cells["A" + std::to_string(4 + i)] = std::to_string(i + 1);
        rowHeights[std::to_string(4 + i)] = heights[i];
    }
    nlohmann::json state = testing::workbook({{"cab", cells}});
    state["workbook"]["sheets"][0]["rowHeights"] = rowHeights;
    return state;
}

// The pages a walk down the column makes, adding each row's height in turn.
Pages walkedPages(const std::vector<double>& heights, double first, double later) {
    Pages pages{{4, 0}};
    double sum = 0;
    for (std::size_t i = 0; i < heights.size(); ++i) {
        const int row = 4 + static_cast<int>(i);
        sum += heights[i];
        if (sum > (pages.size() == 1 ? first : later)) {
            sum = 0;
            pages.back().second = row - 1;
            pages.push_back({row, 0});
        }
    }
    pages.back().second = 3 + static_cast<int>(heights.size());
    return pages;
}

std::vector<double> pattern(int rows, std::function<double(int)> height) {
    std::vector<double> heights;
    for (int i = 0; i < rows; ++i) heights.push_back(height(i));
    return heights;
}

std::vector<double> randomHeights(int rows, unsigned seed) {
    std::mt19937 random(seed);
    const double choices[] = {15, 15, 15, 15, 30, 12.75, 45.5, 0, 15.1, 0.1};
    return pattern(rows, [&](int) { return choices[random() % std::size(choices)]; });
}

struct OverflowCase {
    const char* name;
    std::vector<double> heights;
    std::string first, later;  // Text3, Text4
};

const OverflowCase kOverflows[] = {
    {"EveryTenthRowTaller", pattern(2000, [](int i) { return i % 10 == 9 ? 30.0 : 15.0; }), "659", "708,75"},
    {"SumsLandingOnTheLimit", pattern(300, [](int i) { return i % 2 ? 20.0 : 10.0; }), "60", "30"},
    {"TenthsWhoseSumsRound", pattern(500, [](int i) { return i % 3 ? 0.1 : 0.2; }), "3", "2,5"},
    {"RowsTallerThanAPage", pattern(60, [](int i) { return i % 7 == 0 ? 400.0 : 15.0; }), "300", "250"},
    {"FirstRowTallerThanPageOne", pattern(50, [](int i) { return i == 0 ? 409.0 : 30.0; }), "400", "708,75"},
    {"HiddenRows", pattern(400, [](int i) { return i % 5 ? 15.0 : 0.0; }), "659", "708,75"},
    {"Random", randomHeights(3000, 7), "659", "708,75"},
    {"RandomSmallPages", randomHeights(1000, 11), "40", "35"},
};

class MixedPageCutting : public ::testing::TestWithParam<OverflowCase> {};

TEST_P(MixedPageCutting, CutsThePagesOfTheWalk) {
    const OverflowCase& c = GetParam();
    ExcelOffice office(journal(c.heights));
    office.form.controls.setText("Text3", c.first);
    office.form.controls.setText("Text4", c.later);
    ExcelSurface excel(office.platform.attach("Excel.Application"));

    Pages got;
    for (const Page& page : cutPages(excel, pageCuttingParameters(office.form.controls, office.platform.numberLocale(), "A")))
        got.emplace_back(page.firstRow, page.lastRow);

    const platform::NumberLocale& locale = office.platform.numberLocale();
    EXPECT_EQ(got, walkedPages(c.heights, locale.toNumber(c.first), locale.toNumber(c.later)));
    EXPECT_EQ(office.sheet("cab")["activeCell"], "A" + std::to_string(4 + c.heights.size()));
}

INSTANTIATE_TEST_SUITE_P(Cases, MixedPageCutting, ::testing::ValuesIn(kOverflows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MixedPageCuttingCalls, PagesOfAboutOneSizeTakeAFewQuestionsEach) {
    ExcelOffice office(journal(pattern(10000, [](int i) { return i % 10 == 9 ? 30.0 : 15.0; })));
    ExcelSurface excel(office.platform.attach("Excel.Application"));

    const PageTable pages = cutPages(excel, pageCuttingParameters(office.form.controls, office.platform.numberLocale(), "A"));

    EXPECT_GT(pages.size(), 200u);
    EXPECT_LE(office.platform.meter->total(), 10 * static_cast<std::int64_t>(pages.size()));
}

}  // namespace
}  // namespace cabledraw::excel
