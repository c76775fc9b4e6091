#include <gtest/gtest.h>

#include <array>

#include "sim/visio/formula.h"
#include "sim/visio/pasted_block.h"

namespace cabledraw::sim::visio {
namespace {

// A block drawn as shapes: a sub-shape for each cell with a text, then
// one whose geometry is all the borders, each line once, joined along a
// row or column, none through a merged cell; an empty cell has its
// borders and no shape.
TEST(BlockBordersTest, EveryEdgeOnceJoinedAndNoneInsideAMerge) {
    CopiedBlock block;
    block.columnWidths = {10, 5};  // 75 and 40 pixels
    block.rowHeights = {15, 30};
    block.texts = {{"Марка", "от"}, {"", ""}};
    block.merged = {"A1:A2"};
    const TextFit asIs = [](const std::string&, const SheetFont& font, double, double) { return font.points; };
    const ShapeLook look = blockLook(block, 115, 45, asIs);

    ASSERT_EQ(look.subShapes.size(), 3u);
    EXPECT_EQ(look.subShapes[0].look.text->text, "Марка");
    EXPECT_EQ(look.subShapes[1].look.text->text, "от");
    // Pinned at its lower left corner: B1 from 75 mm across, 30 mm up.
    const Placement& b1 = look.subShapes[1].placement;
    for (const auto& [value, mm] : std::array<std::pair<double, double>, 4>{
             {{b1.pinX, 75}, {b1.pinY, 30}, {b1.width, 40}, {b1.height, 15}}})
        EXPECT_NEAR(inchesToMm(value), mm, 1e-4);
    EXPECT_EQ(b1.locPinX, 0);
    EXPECT_EQ(b1.locPinY, 0);
    for (const auto& cell : {look.subShapes[0], look.subShapes[1]}) EXPECT_TRUE(cell.look.geometry.empty());

    const SubShape& borders = look.subShapes[2];
    EXPECT_FALSE(borders.look.text);
    EXPECT_NEAR(inchesToMm(borders.placement.width), 115, 1e-9);
    EXPECT_NEAR(inchesToMm(borders.placement.height), 45, 1e-9);
    EXPECT_NEAR(inchesToMm(borders.look.lineWeight), kBlockLineMm, 1e-9);
    ASSERT_EQ(borders.look.geometry.size(), 1u);
    const GeometrySection& lines = borders.look.geometry[0];
    EXPECT_TRUE(lines.noFill);
    EXPECT_FALSE(lines.noLine);
    // From-to in millimetres: the rows top down, then the columns.
    const std::vector<std::array<double, 4>> expected = {
        {0, 45, 115, 45}, {75, 30, 115, 30}, {0, 0, 115, 0},  // the middle one beside the merge only
        {0, 0, 0, 45},    {75, 0, 75, 45},   {115, 0, 115, 45}};
    ASSERT_EQ(lines.rows.size(), 2 * expected.size());
    for (size_t k = 0; k < expected.size(); ++k) {
        SCOPED_TRACE(k);
        const GeometryRow& from = lines.rows[2 * k];
        const GeometryRow& to = lines.rows[2 * k + 1];
        EXPECT_EQ(from.type, "MoveTo");
        EXPECT_EQ(to.type, "LineTo");
        const std::array<double, 4> got = {inchesToMm(from.x), inchesToMm(from.y), inchesToMm(to.x), inchesToMm(to.y)};
        for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(got[i], expected[k][i], 1e-4);
    }
}

}  // namespace
}  // namespace cabledraw::sim::visio
