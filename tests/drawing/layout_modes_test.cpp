// The three ways the layout prepares a drawing, read back from the
// drawing's pages: names, frames, title blocks and pasted blocks.

#include <gtest/gtest.h>

#include "drawing/draw_command.h"
#include "support/fake_platform.h"
#include "drawing/fixtures.h"

namespace cabledraw::drawing::testing {
namespace {

struct ModeCase {
    const char* name;
    const char* option;
    int tableRows;  // two rows a page
    int reservePage;  // Check3
    int drawingPages;  // of an earlier run; 0: no drawing
    const char* pageNamePrefix;
    std::vector<std::string> pages;
};

void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

const ModeCase kModeCases[] = {
    {"CreateWithReservedPage", "Option1(0)", 6, 1, 0, "",
     {"Page-1: Рамка, Основная надпись ф5, block A1:C2, block A4:C5",
      "2: Рамка, Основная надпись ф6, block A1:C2, block A6:C7",
      "3: Рамка, Основная надпись ф6, block A1:C2, block A8:C9",
      "4: Рамка, Основная надпись ф6"}},
    {"UpdateAddsMissingPages", "Option1(2)", 8, 0, 2, "",
     {"1: Рамка, Основная надпись ф5, block A1:C2, block A4:C5",
      "2: Рамка, Основная надпись ф6, block A1:C2, block A6:C7",
      "3: Рамка, Основная надпись ф6, block A1:C2, block A8:C9",
      "4: Рамка, Основная надпись ф6, block A1:C2, block A10:C11"}},
    {"UpdateLeavesPagesAfterTheTable", "Option1(2)", 8, 0, 6, "",
     {"1: Рамка, Основная надпись ф5, block A1:C2, block A4:C5",
      "2: Рамка, Основная надпись ф6, block A1:C2, block A6:C7",
      "3: Рамка, Основная надпись ф6, block A1:C2, block A8:C9",
      "4: Рамка, Основная надпись ф6, block A1:C2, block A10:C11",
      "5: Рамка, Основная надпись ф6, block Y1:Y2, block Z1:Z5",
      "6: Рамка, Основная надпись ф6, block Y1:Y2, block Z1:Z6"}},
    {"UpdateClearsTheReservedPage", "Option1(2)", 4, 1, 3, "",
     {"1: Рамка, Основная надпись ф5, block A1:C2, block A4:C5",
      "2: Рамка, Основная надпись ф6, block A1:C2, block A6:C7",
      "3: Рамка, Основная надпись ф6"}},
    // Insert drops on the drawing's first pages, not on the pages it adds.
    {"InsertAfterExistingPages", "Option1(1)", 6, 0, 2, "old",
     {"old1: Рамка, Основная надпись ф5, block Y1:Y2, block Z1:Z1, Рамка, Основная надпись ф5, block A1:C2, block A4:C5",
      "old2: Рамка, Основная надпись ф6, block Y1:Y2, block Z1:Z2, Рамка, Основная надпись ф6, block A1:C2, block A6:C7",
      "2: Рамка, Основная надпись ф6, block A1:C2, block A8:C9",
      "3:"}},
};

class LayoutModes : public ::testing::TestWithParam<ModeCase> {};

TEST_P(LayoutModes, PreparesAndFillsThePages) {
    const ModeCase& c = GetParam();
    Journal journal;
    journal.rows = c.tableRows;
    FakePlatform platform(journal.excel(), visio(c.drawingPages, true, c.pageNamePrefix));
    app::Form1 form = layoutForm(c.option);
    form.controls.setCheck("Check3", c.reservePage);

    Command2_Click(form, platform);

    EXPECT_EQ(drawingPages(platform.visioState()), c.pages);
    EXPECT_EQ(platform.messages, std::vector<std::string>{"операция завершена"});
    EXPECT_TRUE(platform.failures.empty()) << platform.failures.front().text;
}

INSTANTIATE_TEST_SUITE_P(Modes, LayoutModes, ::testing::ValuesIn(kModeCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cabledraw::drawing::testing
