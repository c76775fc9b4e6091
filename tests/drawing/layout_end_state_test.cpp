// What the layout leaves in both applications and what it costs: the last
// page's rows selected in Excel and its page shown in Visio, in every mode,
// and bounds on the calls each page takes.

#include <gtest/gtest.h>

#include "drawing/draw_command.h"
#include "support/fake_platform.h"
#include "drawing/fixtures.h"

namespace cabledraw::drawing::testing {
namespace {

nlohmann::json sheet(const nlohmann::json& excel) { return excel.at("workbook").at("sheets").at(0); }

struct EndCase {
    const char* name;
    std::string option;
    int earlierPages;
    int rows;
    std::string selection;   // Excel, afterwards
    std::string activeCell;
    std::string shownPage;   // Visio, afterwards
};

// Pages of two rows each (layoutForm): rows 4-5, 6-7, 8-9.
const EndCase kEnds[] = {
    {"Create", "Option1(0)", 0, 6, "A8:C9", "A8", "3"},
    {"Insert", "Option1(1)", 1, 6, "A8:C9", "A8", "3"},
    {"UpdateAddingPages", "Option1(2)", 2, 6, "A8:C9", "A8", "3"},
    {"UpdateWithPagesToSpare", "Option1(2)", 4, 4, "A6:C7", "A6", "2"},
    {"EmptyTable", "Option1(0)", 0, 0, "A3:C4", "A3", "Page-1"},
};

class LayoutEndState : public ::testing::TestWithParam<EndCase> {};

TEST_P(LayoutEndState, LeavesTheLastPagesRowsSelectedAndItsPageShown) {
    const EndCase& c = GetParam();
    Journal journal;
    journal.rows = c.rows;
    FakePlatform platform(journal.excel(), visio(c.earlierPages));
    app::Form1 form = layoutForm(c.option);

    Command2_Click(form, platform);

    ASSERT_EQ(platform.messages, std::vector<std::string>{"операция завершена"});
    EXPECT_EQ(sheet(platform.excelState())["selection"], c.selection);
    EXPECT_EQ(sheet(platform.excelState())["activeCell"], c.activeCell);
    EXPECT_EQ(platform.visioState()["activePage"], c.shownPage);
}

INSTANTIATE_TEST_SUITE_P(Modes, LayoutEndState, ::testing::ValuesIn(kEnds),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LayoutCalls, EachPageTakesAFewDozenCallsWhateverItsRows) {
    Journal journal;
    journal.rows = 200;  // 100 pages
    FakePlatform platform(journal.excel(), visio(0));
    app::Form1 form = layoutForm("Option1(0)");

    Command2_Click(form, platform);

    ASSERT_EQ(platform.messages, std::vector<std::string>{"операция завершена"});
    EXPECT_LE(platform.meter->count("visio"), 100 * 37);  // with the Type read after each paste
    EXPECT_LE(platform.meter->count("excel"), 100 * 5 + 80);
}

}  // namespace
}  // namespace cabledraw::drawing::testing
