// Where the layout puts the pasted blocks: the one call that places each
// pasted shape, the cells it leaves, and the rows each block covers.

#include <gtest/gtest.h>

#include "drawing/draw_command.h"
#include "support/fake_platform.h"
#include "drawing/fixtures.h"
#include "sim/visio/shape_cells.h"

namespace cabledraw::drawing::testing {
namespace {

// For each paste, the calls made on the pasted shape, in order.
std::vector<std::vector<std::string>> shapeCalls(const CallRecorder& log) {
    std::vector<std::vector<std::string>> pastes;
    for (const std::string& line : log.calls) {
        if (line.starts_with("call PasteSpecial(")) pastes.emplace_back();
        else if (!pastes.empty())
            for (const char* member : {"get Type(", "call SetFormulas(", "get Cells(", "get Formula", "put Formula"})
                if (line.starts_with(member)) pastes.back().push_back(line);
    }
    return pastes;
}

// A pasted block's placement: its formulas and where they put it, in mm.
struct Placed {
    std::string pinX, pinY, locPinX, locPinY;
    double pinXMm, pinYMm, locPinXMm, locPinYMm;
};

Placed placed(const nlohmann::json& block) {
    sim::visio::ShapeCells cells;
    for (const auto& [name, formula] : block.at("cells").items()) cells.define(name, formula.get<std::string>());
    const auto text = [&](const char* name) { return *cells.formula(name); };
    return {text("PinX"),
            text("PinY"),
            text("LocPinX"),
            text("LocPinY"),
            cells.millimetres("PinX"),
            cells.millimetres("PinY"),
            cells.millimetres("LocPinX"),
            cells.millimetres("LocPinY")};
}

void expectPlaced(const nlohmann::json& block, const Placed& expected) {
    const Placed actual = placed(block);
    EXPECT_EQ(actual.pinX, expected.pinX) << block;
    EXPECT_EQ(actual.pinY, expected.pinY) << block;
    EXPECT_EQ(actual.locPinX, expected.locPinX) << block;
    EXPECT_EQ(actual.locPinY, expected.locPinY) << block;
    EXPECT_NEAR(actual.pinXMm, expected.pinXMm, 1e-3) << block;
    EXPECT_NEAR(actual.pinYMm, expected.pinYMm, 1e-3) << block;
    EXPECT_NEAR(actual.locPinXMm, expected.locPinXMm, 1e-3) << block;
    EXPECT_NEAR(actual.locPinYMm, expected.locPinYMm, 1e-3) << block;
}

TEST(LayoutBlocks, PlacesEachPastedBlockWithOneCallAndLeavesItsCellsInPlace) {
    Journal journal;
    journal.rows = 4;  // two pages
    FakePlatform platform(journal.excel(), visio(0));
    platform.visioCalls = std::make_shared<CallRecorder>();
    app::Form1 form = layoutForm("Option1(0)");

    Command2_Click(form, platform);

    ASSERT_EQ(platform.messages, std::vector<std::string>{"операция завершена"});
    const std::vector<std::string> placement = {"get Type()", "call SetFormulas(List(12), List(4), 8 (16-bit))"};
    // One copy of the header pastes alike: its first paste's type tells.
    const std::vector<std::string> lastHeader = {placement[1], "get Cells(\"height\")", "get FormulaU()"};
    const std::vector<std::vector<std::string>> expected = {placement, lastHeader, placement, placement};
    EXPECT_EQ(shapeCalls(*platform.visioCalls), expected);

    // Two header rows of 15 points are 10.5833 mm high, two body rows as much.
    const double height = 10.5833;
    for (int page = 1; page <= 2; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        const std::vector<nlohmann::json> blocks = pastedBlocks(platform.visioState(), page);
        ASSERT_EQ(blocks.size(), 2u);
        expectPlaced(blocks[0], {"20 mm", "292 mm-Height", "0 mm", "0 mm", 20, 292 - height, 0, 0});
        expectPlaced(blocks[1], {"20 mm", "292 mm-10.5833 mm", "0 mm", "Height-0.6 mm", 20, 292 - height, 0,
                                 height - 0.6});
    }
}

TEST(LayoutBlocks, EmptyFirstLengthCellGivesOnePageSpanningTheRowAboveTheTable) {
    Journal journal;
    journal.rows = 0;
    FakePlatform platform(journal.excel(), visio(0));
    app::Form1 form = layoutForm("Option1(0)");

    Command2_Click(form, platform);

    EXPECT_EQ(drawingPages(platform.visioState()),
              std::vector<std::string>{"Page-1: Рамка, Основная надпись ф5, block A1:C2, block A3:C4"});
    EXPECT_EQ(platform.messages, std::vector<std::string>{"операция завершена"});
}

TEST(LayoutBlocks, BodyBlocksTakeTheColumnCountOfTheHeaderScan) {
    Journal journal;
    journal.columns = 5;
    journal.rows = 2;
    FakePlatform platform(journal.excel(), visio(0));
    app::Form1 form = layoutForm("Option1(0)");
    form.controls.setText("Combo4", "19");  // replaced by the scan before the layout reads it

    Command2_Click(form, platform);

    EXPECT_EQ(form.controls.text("Combo4"), "5");
    EXPECT_EQ(drawingPages(platform.visioState()),
              std::vector<std::string>{"Page-1: Рамка, Основная надпись ф5, block A1:E2, block A4:E5"});
}

}  // namespace
}  // namespace cabledraw::drawing::testing
