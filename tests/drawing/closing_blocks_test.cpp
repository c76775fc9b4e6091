// The reserved last page filled from the sheets named in Text7 and Text8:
// where their blocks go, which are left out and why, and a re-run.

#include <gtest/gtest.h>

#include "drawing/draw_command.h"
#include "support/fake_platform.h"
#include "drawing/fixtures.h"
#include "sim/visio/shape_cells.h"

namespace cabledraw::drawing::testing {
namespace {

using nlohmann::json;

// A sheet of `rows` filled rows in columns A to `lastColumn`, every row
// `rowHeight` points high.
json sideSheet(const std::string& name, int rows, char lastColumn = 'B', double rowHeight = 15) {
    json cells = json::object();
    for (int r = 1; r <= rows; ++r)
        for (char c = 'A'; c <= lastColumn; ++c) cells[std::string(1, c) + std::to_string(r)] = name;
    return {{"name", name}, {"defaultRowHeight", rowHeight}, {"cells", cells}};
}

// A four-row journal (two table pages) with the sheets given after "cab".
Journal journalWith(json laterSheets) {
    Journal journal;
    journal.rows = 4;
    journal.laterSheets = std::move(laterSheets);
    return journal;
}

app::Form1 reservingForm(const std::string& option, const std::string& first, const std::string& second) {
    app::Form1 form = layoutForm(option);
    form.controls.setCheck("Check3", 1);
    form.controls.setText("Text7", first);
    form.controls.setText("Text8", second);
    return form;
}

// A block's PinY formula and its top edge, in mm from the page's bottom.
struct Top {
    std::string pinY;
    double mm;
};

Top topOf(const json& block) {
    sim::visio::ShapeCells cells;
    for (const auto& [name, formula] : block.at("cells").items()) cells.define(name, formula.get<std::string>());
    EXPECT_EQ(*cells.formula("PinX"), "20 mm");
    EXPECT_EQ(*cells.formula("LocPinX"), "0 mm");
    EXPECT_EQ(*cells.formula("LocPinY"), "0 mm");
    return {*cells.formula("PinY"),
            cells.millimetres("PinY") - cells.millimetres("LocPinY") + cells.millimetres("Height")};
}

std::vector<std::string> failureTexts(const FakePlatform& platform) {
    std::vector<std::string> texts;
    for (const auto& failure : platform.failures) {
        EXPECT_EQ(failure.display, platform::FailureDisplay::Silent) << failure.text;
        texts.push_back(failure.text);
    }
    return texts;
}

TEST(ClosingBlocks, BothSheetsGoBelowEachOtherOnTheReservedPageLeavingTheJournalAsItWas) {
    const Journal journal = journalWith({sideSheet("tab1", 3), sideSheet("tab2", 2, 'C')});
    FakePlatform plain(journal.excel(), visio(0));
    app::Form1 plainForm = layoutForm("Option1(0)");
    Command2_Click(plainForm, plain);
    FakePlatform platform(journal.excel(), visio(0));
    app::Form1 form = reservingForm("Option1(0)", "tab1", "tab2");

    Command2_Click(form, platform);

    EXPECT_EQ(drawingPages(platform.visioState()),
              (std::vector<std::string>{"Page-1: Рамка, Основная надпись ф5, block A1:C2, block A4:C5",
                                        "2: Рамка, Основная надпись ф6, block A1:C2, block A6:C7",
                                        "3: Рамка, Основная надпись ф6, block A1:B3, block A1:C2"}));
    const std::vector<json> blocks = pastedBlocks(platform.visioState(), 3);
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0].at("link").at("sheet"), "tab1");
    EXPECT_EQ(blocks[1].at("link").at("sheet"), "tab2");
    const Top first = topOf(blocks[0]);
    const Top second = topOf(blocks[1]);
    EXPECT_EQ(first.pinY, "292 mm-Height");
    EXPECT_NEAR(first.mm, 292, 1e-3);
    EXPECT_EQ(second.pinY, "292 mm-15.875 mm-5 mm-Height");
    EXPECT_NEAR(second.mm, 292 - 45 * 25.4 / 72 - 5, 1e-3);  // three rows of 15 points above it

    const json workbook = platform.excelState().at("workbook");
    const json plainWorkbook = plain.excelState().at("workbook");
    const json& sheets = workbook.at("sheets");
    const json& plainSheets = plainWorkbook.at("sheets");
    EXPECT_EQ(workbook.at("activeSheet"), "cab");
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        EXPECT_EQ(sheets[i].value("selection", json()), plainSheets[i].value("selection", json())) << i;
        EXPECT_EQ(sheets[i].value("activeCell", json()), plainSheets[i].value("activeCell", json())) << i;
    }
    EXPECT_EQ(platform.messages, std::vector<std::string>{"операция завершена"});
    EXPECT_TRUE(platform.failures.empty()) << platform.failures.front().text;
}

struct SkipCase {
    const char* name;
    const char* first;   // Text7
    const char* second;  // Text8
    std::vector<std::string> reservedPage;
    std::vector<std::string> failures;
    const char* topPinY;  // of the page's first block; "" when it has none
};

void PrintTo(const SkipCase& c, std::ostream* os) { *os << c.name; }

const SkipCase kSkips[] = {
    {"EmptyFirstName", "", "tab2", {"3: Рамка, Основная надпись ф6, block A1:C2"}, {}, "292 mm-Height"},
    {"NoNames", "", "", {"3: Рамка, Основная надпись ф6"}, {}, ""},
    {"MissingSheet", "нет", "tab2", {"3: Рамка, Основная надпись ф6, block A1:C2"},
     {"Нарисовать: пропущен шаг «вставка листа нет на лист 3»: "}, "292 mm-Height"},
    {"SheetWithNothingOnIt", "пусто", "tab2", {"3: Рамка, Основная надпись ф6, block A1:C2"},
     {"Нарисовать: пропущен шаг «вставка листа пусто на лист 3»: the sheet пусто has nothing on it"},
     "292 mm-Height"},
    {"MissingSecondSheet", "tab1", "нет", {"3: Рамка, Основная надпись ф6, block A1:B3"},
     {"Нарисовать: пропущен шаг «вставка листа нет на лист 3»: "}, "292 mm-Height"},
    // The first block, past the room above the title block, is placed as
    // it is; the second, below it, runs further in.
    {"TooTall", "высокий", "tab2", {"3: Рамка, Основная надпись ф6, block A1:B20, block A1:C2"},
     {"Нарисовать: блок листа высокий на листе 3 заходит на основную надпись",
      "Нарисовать: блок листа tab2 на листе 3 заходит на основную надпись"},
     "292 mm-Height"},
};

class ClosingBlockSkips : public ::testing::TestWithParam<SkipCase> {};

TEST_P(ClosingBlockSkips, LeaveOutOrFlagTheBlockAndTheDrawingIsOtherwiseComplete) {
    const SkipCase& c = GetParam();
    const Journal journal = journalWith({sideSheet("tab1", 3), sideSheet("tab2", 2, 'C'),
                                         {{"name", "пусто"}, {"cells", json::object()}},
                                         sideSheet("высокий", 20, 'B', 40)});  // 800 points: 282 mm
    FakePlatform platform(journal.excel(), visio(0));
    app::Form1 form = reservingForm("Option1(0)", c.first, c.second);

    Command2_Click(form, platform);

    const std::vector<std::string> pages = drawingPages(platform.visioState());
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[0], "Page-1: Рамка, Основная надпись ф5, block A1:C2, block A4:C5");
    EXPECT_EQ(pages[1], "2: Рамка, Основная надпись ф6, block A1:C2, block A6:C7");
    EXPECT_EQ(std::vector<std::string>{pages[2]}, c.reservedPage);
    const std::vector<std::string> failures = failureTexts(platform);
    ASSERT_EQ(failures.size(), c.failures.size()) << ::testing::PrintToString(failures);
    for (std::size_t i = 0; i < failures.size(); ++i) EXPECT_TRUE(failures[i].starts_with(c.failures[i])) << failures[i];
    const std::vector<json> blocks = pastedBlocks(platform.visioState(), 3);
    if (*c.topPinY) {
        ASSERT_FALSE(blocks.empty());
        EXPECT_EQ(topOf(blocks[0]).pinY, c.topPinY);
    }
    EXPECT_EQ(platform.messages, std::vector<std::string>{"операция завершена"});
}

INSTANTIATE_TEST_SUITE_P(Cases, ClosingBlockSkips, ::testing::ValuesIn(kSkips),
                         [](const auto& info) { return std::string(info.param.name); });

// A re-run in update mode takes the reserved page's old blocks away with
// the others' and pastes the sheets anew; at 2 the check box keeps two
// empty pages and reads no sheet names.
TEST(ClosingBlocks, UpdateRefillsTheReservedPageAndTwoKeepsTwoEmptyPages) {
    const Journal journal = journalWith({sideSheet("tab1", 3), sideSheet("tab2", 2, 'C')});
    FakePlatform platform(journal.excel(), visio(3));
    app::Form1 form = reservingForm("Option1(2)", "tab1", "tab2");

    Command2_Click(form, platform);

    EXPECT_EQ(drawingPages(platform.visioState()),
              (std::vector<std::string>{"1: Рамка, Основная надпись ф5, block A1:C2, block A4:C5",
                                        "2: Рамка, Основная надпись ф6, block A1:C2, block A6:C7",
                                        "3: Рамка, Основная надпись ф6, block A1:B3, block A1:C2"}));
    EXPECT_TRUE(platform.failures.empty()) << platform.failures.front().text;

    FakePlatform twoPages(journal.excel(), visio(0));
    app::Form1 twoForm = reservingForm("Option1(0)", "tab1", "tab2");
    twoForm.controls.setCheck("Check3", 2);
    Command2_Click(twoForm, twoPages);
    const std::vector<std::string> pages = drawingPages(twoPages.visioState());
    EXPECT_EQ(std::vector<std::string>(pages.begin() + 2, pages.end()),
              (std::vector<std::string>{"3: Рамка, Основная надпись ф6", "4: Рамка, Основная надпись ф6"}));
    EXPECT_TRUE(twoPages.failures.empty()) << twoPages.failures.front().text;
}

}  // namespace
}  // namespace cabledraw::drawing::testing
