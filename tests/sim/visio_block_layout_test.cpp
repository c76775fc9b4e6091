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
TEST(LayoutBlockTest, CellsFollowColumnWidthsAndRowHeightsAndMergesJoin) {
    CopiedBlock block;
    block.columnWidths = {10, 5};
    block.rowHeights = {15, 30};
    block.texts = {{"Марка", "от"}, {"", "до"}};
    block.merged = {"A1:A2"};
    const auto laid = layoutBlock(block, {100, 50, 115, 45});
    ASSERT_EQ(laid.size(), 3u);
    expectBox(laid[0].box, 100, 50, 175, 95, "A1:A2 merged");
    EXPECT_EQ(laid[0].text, "Марка");
    EXPECT_TRUE(laid[0].merged);
    expectBox(laid[1].box, 175, 80, 215, 95, "B1");
    expectBox(laid[2].box, 175, 50, 215, 80, "B2");
    EXPECT_EQ(laid[2].text, "до");
    EXPECT_FALSE(laid[2].merged);
}

TEST(LayoutBlockTest, MergesAreCutToTheBlockAndNonsenseIgnored) {
    CopiedBlock block;
    block.columnWidths = {1, 1, 1};
    block.rowHeights = {10};
    block.merged = {"B1:D5", "junk", "A9:A10"};
    const auto laid = layoutBlock(block, {0, 0, 36, 10});
    ASSERT_EQ(laid.size(), 2u);
    expectBox(laid[0].box, 0, 0, 12, 10, "A1");
    expectBox(laid[1].box, 12, 0, 36, 10, "B1:C1 cut");
}

}  // namespace
}  // namespace cabledraw::sim::visio
