// Rows that run into the title block: the pages stay as the limits cut
// them, and one failure shown in the window names the pages, how deep the
// rows go and the limits that would fit.

#include <gtest/gtest.h>

#include <optional>

#include "drawing/draw_command.h"
#include "drawing/fixtures.h"
#include "support/fake_platform.h"

namespace cabledraw::drawing::testing {
namespace {

struct OverlapCase {
    const char* name;
    nlohmann::json headerHeights;  // rows 1 to Combo1
    std::string combo1;
    std::string text4;
    std::vector<std::string> pages;     // the drawing as it must be, overlap or not
    std::optional<std::string> failure;  // shown in the window
};

// 100 rows of 15 points under the shipped limits (659 and 708,75): 43
// rows on page 1, 48 on page 2 (the opening row beyond the limit), 9 on
// page 3.
const OverlapCase kCases[] = {
    {"TheSamplesHeaderFits", {{"1", 15}, {"2", 27.75}}, "2", "708,75",
     {"Page-1: Рамка, Основная надпись ф5, block A1:C2, block A4:C46",
      "2: Рамка, Основная надпись ф6, block A1:C2, block A47:C94",
      "3: Рамка, Основная надпись ф6, block A1:C2, block A95:C103"},
     std::nullopt},
    {"ATitleRowAndATwoRowHeaderRunEveryFullPageIntoTheTitleBlock", {{"1", 15}, {"2", 27}, {"3", 27.75}}, "3",
     "708,75",
     {"Page-1: Рамка, Основная надпись ф5, block A1:C3, block A4:C46",
      "2: Рамка, Основная надпись ф6, block A1:C3, block A47:C94",
      "3: Рамка, Основная надпись ф6, block A1:C3, block A95:C103"},
     "Нарисовать: строки листов 1, 2 заходят на основную надпись, до 6,1 мм; уместятся при «первый лист» "
     "(Text3) 632,1 и «другие листы» (Text4) 687,97"},
    {"OnlyLaterPagesOverlapSoText3StaysAsTyped", {{"1", 15}, {"2", 27.75}}, "2", "760",
     {"Page-1: Рамка, Основная надпись ф5, block A1:C2, block A4:C46",
      "2: Рамка, Основная надпись ф6, block A1:C2, block A47:C97",
      "3: Рамка, Основная надпись ф6, block A1:C2, block A98:C103"},
     "Нарисовать: строки листа 2 заходят на основную надпись, до 12,4 мм; уместятся при «первый лист» (Text3) "
     "659 и «другие листы» (Text4) 714,97"},
};

class RowsOverTitleBlock : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(RowsOverTitleBlock, KeepsThePagesAndSaysWhereTheRowsRunIn) {
    const OverlapCase& c = GetParam();
    Journal journal;
    journal.rows = 100;
    journal.rowHeights = c.headerHeights;
    FakePlatform platform(journal.excel(), visio(0));
    app::Form1 form = layoutForm("Option1(0)");
    form.controls.setText("Text3", "659");
    form.controls.setText("Text4", c.text4);
    form.controls.setText("Combo1", c.combo1);

    Command2_Click(form, platform);

    EXPECT_EQ(drawingPages(platform.visioState()), c.pages);
    std::vector<std::string> events;
    if (c.failure) events.push_back("error: " + *c.failure);
    events.push_back("message: операция завершена");
    EXPECT_EQ(platform.events, events);
    for (const auto& failure : platform.failures) EXPECT_EQ(failure.display, platform::FailureDisplay::Shown);
}

INSTANTIATE_TEST_SUITE_P(Headers, RowsOverTitleBlock, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cabledraw::drawing::testing
