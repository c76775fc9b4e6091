#include <gtest/gtest.h>

#include "sim/visio/block_layout.h"
#include "sim/visio/formula.h"

namespace cabledraw::sim::visio {
namespace {

ShapeCells cells(std::initializer_list<std::pair<const char*, const char*>> formulas) {
    ShapeCells result;
    for (const auto& [name, formula] : formulas) result.define(name, formula);
    return result;
}

// The cells laid out within `visible`, in the order they are drawn.
std::vector<BlockCell> cellsWithin(const CopiedBlock& block, const Box& frame, const Box& visible) {
    std::vector<BlockCell> cells;
    BlockLayout(block, frame).forEachCell(visible, [&](const BlockCell& cell) { cells.push_back(cell); });
    return cells;
}

std::vector<BlockCell> allCells(const CopiedBlock& block, const Box& frame) {
    return cellsWithin(block, frame, {-1e6, -1e6, 2e6, 2e6});
}

void expectBox(const Box& box, double left, double bottom, double right, double top, const std::string& what) {
    EXPECT_NEAR(box.left, left, 1e-6) << what;
    EXPECT_NEAR(box.bottom, bottom, 1e-6) << what;
    EXPECT_NEAR(box.right(), right, 1e-6) << what;
    EXPECT_NEAR(box.top(), top, 1e-6) << what;
}

TEST(ShapeBoxTest, HeaderAndBodyBlocksMeetWhereTheirFormulasPutThem) {
    const auto header = shapeBox(cells({{"PinX", "20 mm"}, {"PinY", "292 mm-Height"}, {"LocPinX", "0 mm"},
                                        {"LocPinY", "0 mm"}, {"Width", "394.9708 mm"}, {"Height", "10.5833 mm"}}));
    expectBox(header, 20, 292 - 10.5833, 414.9708, 292, "header: its top edge stays at 292 mm");

    // The body hangs from its pin, 0.6 mm above the header's bottom edge.
    const auto body = shapeBox(cells({{"PinX", "20 mm"}, {"PinY", "292 mm-10.5833 mm"}, {"LocPinX", "0 mm"},
                                      {"LocPinY", "Height-0.6 mm"}, {"Width", "394.9708 mm"}, {"Height", "200 mm"}}));
    expectBox(body, 20, 292 - 10.5833 + 0.6 - 200, 414.9708, 292 - 10.5833 + 0.6, "body");
}

TEST(ShapeBoxTest, CentredPasteIsCentredOnItsPin) {
    const auto box = shapeBox(cells({{"PinX", "210 mm"}, {"PinY", "148.5 mm"}, {"LocPinX", "Width*0.5"},
                                     {"LocPinY", "Height*0.5"}, {"Width", "100 mm"}, {"Height", "50 mm"}}));
    expectBox(box, 160, 123.5, 260, 173.5, "centred");
    EXPECT_THROW(shapeBox(cells({{"PinX", "1 mm"}})), FormulaError);
}

// Columns of 10 and 5 width units are 75 and 40 pixels; rows of 15 and 30
// points. The frame is 115 × 45 units large, so every unit is 1 mm.
TEST(BlockLayoutTest, CellsFollowColumnWidthsAndRowHeightsAndMergesJoin) {
    CopiedBlock block;
    block.columnWidths = {10, 5};
    block.rowHeights = {15, 30};
    block.texts = {{"Марка", "от"}, {"", "до"}};
    block.merged = {"A1:A2"};
    const auto laid = allCells(block, {100, 50, 115, 45});
    ASSERT_EQ(laid.size(), 3u);
    expectBox(laid[0].box, 100, 50, 175, 95, "A1:A2 merged");
    EXPECT_EQ(laid[0].text, "Марка");
    EXPECT_TRUE(laid[0].merged);
    expectBox(laid[1].box, 175, 80, 215, 95, "B1");
    expectBox(laid[2].box, 175, 50, 215, 80, "B2");
    EXPECT_EQ(laid[2].text, "до");
    EXPECT_FALSE(laid[2].merged);
}

// As Excel pastes it: a hidden column or row is no sliver between its
// neighbours, nor its text drawn; a merge across it still spans it.
TEST(BlockLayoutTest, HiddenColumnsAndRowsTakeNoRoom) {
    CopiedBlock block;
    block.columnWidths = {10, 0, 5};
    block.rowHeights = {15, 0};
    block.texts = {{"A1", "B1", "C1"}, {"A2", "B2", "C2"}};
    block.merged = {"A1:B1"};
    const auto laid = allCells(block, {0, 0, 115, 15});
    ASSERT_EQ(laid.size(), 2u);
    expectBox(laid[0].box, 0, 0, 75, 15, "A1:B1");
    EXPECT_EQ(laid[0].text, "A1");
    expectBox(laid[1].box, 75, 0, 115, 15, "C1");
    EXPECT_EQ(laid[1].text, "C1");
}

TEST(BlockLayoutTest, MergesAreCutToTheBlockAndNonsenseIgnored) {
    CopiedBlock block;
    block.columnWidths = {1, 1, 1};
    block.rowHeights = {10};
    block.merged = {"B1:D5", "junk", "A9:A10"};
    const auto laid = allCells(block, {0, 0, 36, 10});
    ASSERT_EQ(laid.size(), 2u);
    expectBox(laid[0].box, 0, 0, 12, 10, "A1");
    expectBox(laid[1].box, 12, 0, 36, 10, "B1:C1 cut");
}

// Ten columns of 1 unit (12 pixels) and ten rows of 10 points over a frame
// of 120 × 100 mm from (0, 0): every cell is 12 × 10 mm, row 1 at the top.
TEST(BlockLayoutTest, OnlyCellsReachingIntoTheVisiblePartAreLaidOutAMergeWhole) {
    CopiedBlock block;
    block.columnWidths.assign(10, 1);
    block.rowHeights.assign(10, 10);
    block.texts = {{"a1", "b1"}, {"a2", "b2"}};
    block.merged = {"A1:B2"};
    const BlockLayout layout(block, {0, 0, 120, 100});

    // Over rows 2 and 3, columns B and C: the merge reaching in from above,
    // drawn once and whole, then C2, B3 and C3.
    const Box visible{13, 75, 20, 10};
    EXPECT_EQ(layout.cellsWithin(visible), 4u);
    const auto laid = cellsWithin(block, {0, 0, 120, 100}, visible);
    ASSERT_EQ(laid.size(), 4u);
    expectBox(laid[0].box, 0, 80, 24, 100, "A1:B2");
    EXPECT_EQ(laid[0].text, "a1");
    expectBox(laid[1].box, 24, 80, 36, 90, "C2");
    expectBox(laid[2].box, 12, 70, 24, 80, "B3");
    expectBox(laid[3].box, 24, 70, 36, 80, "C3");

    for (const Box& outside : {Box{121, 0, 50, 100}, Box{0, -60, 120, 50}, Box{-30, 20, 20, 20}}) {
        EXPECT_EQ(layout.cellsWithin(outside), 0u);
        EXPECT_TRUE(cellsWithin(block, {0, 0, 120, 100}, outside).empty());
    }
}

TEST(BlockLayoutTest, AHugeBlockCostsWhatItsVisiblePartShows) {
    CopiedBlock block;
    block.columnWidths.assign(3000, 1);
    block.rowHeights.assign(3000, 10);
    block.merged = {"A1:XFD1048576"};
    // 3 m × 3 m of cells of 1 mm: a page of 20 × 10 mm shows 20 × 10 of them,
    // and the sheet-wide merge is one of them.
    const BlockLayout layout(block, {-1000, -1000, 3000, 3000});
    const Box page{0, 0, 20, 10};
    EXPECT_EQ(layout.cellsWithin(page), 20u * 10u);
    const auto laid = cellsWithin(block, {-1000, -1000, 3000, 3000}, page);
    ASSERT_EQ(laid.size(), 1u);
    EXPECT_TRUE(laid[0].merged);
    expectBox(laid[0].box, -1000, -1000, 2000, 2000, "the merge, whole");
}

}  // namespace
}  // namespace cabledraw::sim::visio
