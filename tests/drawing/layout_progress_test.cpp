// The layout says how far it has come, page by page, for a window to show.

#include <gtest/gtest.h>

#include "drawing/draw_command.h"
#include "drawing/fixtures.h"
#include "support/fake_platform.h"

namespace cabledraw::drawing::testing {
namespace {

TEST(LayoutProgress, EachPhaseCountsThePagesOfTheDrawing) {
    Journal journal;
    journal.rows = 6;  // two rows a page
    FakePlatform platform(journal.excel(), visio(0, true, ""));
    app::Form1 form = layoutForm("Option1(0)");
    form.controls.setCheck("Check3", 1);  // frames on one page more than the table's

    Command2_Click(form, platform);

    EXPECT_EQ(platform.progress, (std::vector<std::string>{
                                     "Разбивка таблицы на листы",
                                     "Рамки и основные надписи: лист 1 из 4",
                                     "Рамки и основные надписи: лист 2 из 4",
                                     "Рамки и основные надписи: лист 3 из 4",
                                     "Рамки и основные надписи: лист 4 из 4",
                                     "Шапка таблицы: лист 1 из 3",
                                     "Шапка таблицы: лист 2 из 3",
                                     "Шапка таблицы: лист 3 из 3",
                                     "Строки таблицы: лист 1 из 3",
                                     "Строки таблицы: лист 2 из 3",
                                     "Строки таблицы: лист 3 из 3",
                                 }));
    // Progress is shown, never printed.
    EXPECT_EQ(platform.events, std::vector<std::string>{"message: операция завершена"});
}

}  // namespace
}  // namespace cabledraw::drawing::testing
