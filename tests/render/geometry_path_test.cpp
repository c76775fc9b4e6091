#include <gtest/gtest.h>

#include <cmath>

#include "render/geometry_path.h"

namespace cabledraw::render {
namespace {

using sim::visio::GeometrySection;

GeometrySection section(std::vector<sim::visio::GeometryRow> rows) {
    GeometrySection result;
    result.rows = std::move(rows);
    return result;
}

// The point of the polyline farthest from the x axis.
Point farthest(const Polyline& line) {
    Point best;
    for (const Point& p : line)
        if (std::fabs(p.y) > std::fabs(best.y)) best = p;
    return best;
}

TEST(GeometryPath, LinesAndRelativeRowsKeepTheirPoints) {
    const auto path = sectionPath(section({{"RelMoveTo", 0.5, 0}, {"LineTo", 2, 1}, {"RelLineTo", 0, 1}}), 4, 2);
    ASSERT_EQ(path.polylines.size(), 1u);
    const auto& line = path.polylines[0];
    ASSERT_EQ(line.size(), 3u);
    EXPECT_DOUBLE_EQ(line[0].x, 2);
    EXPECT_DOUBLE_EQ(line[1].y, 1);
    EXPECT_DOUBLE_EQ(line[2].x, 0);
    EXPECT_DOUBLE_EQ(line[2].y, 2);
    EXPECT_TRUE(path.unknownRows.empty());
}

// A positive bow runs anticlockwise, its middle right of the way (as
// libvisio and so LibreOffice draw it); a negative one the other way.
TEST(GeometryPath, ArcsBulgeByTheirBow) {
    for (const double bow : {1.0, -1.0, 0.5}) {
        const auto path = sectionPath(section({{"MoveTo", 0, 0}, {"ArcTo", 2, 0, bow}}), 1, 1);
        const auto& line = path.polylines.at(0);
        EXPECT_NEAR(line.back().x, 2, 1e-12) << bow;
        EXPECT_NEAR(farthest(line).y, -bow, 1e-2) << bow;
        EXPECT_NEAR(farthest(line).x, 1, 0.1) << bow;
    }
}

TEST(GeometryPath, EllipticalArcsPassThroughTheirControlPointAndEllipsesClose) {
    // Half an ellipse twice as wide as high, from (-2, 0) over (0, 1) to (2, 0).
    const auto arc = sectionPath(section({{"MoveTo", -2, 0}, {"EllipticalArcTo", 2, 0, 0, 1, 0, 2}}), 1, 1);
    const auto top = farthest(arc.polylines.at(0));
    EXPECT_NEAR(top.y, 1, 1e-2);
    EXPECT_NEAR(top.x, 0, 0.1);
    EXPECT_NEAR(arc.polylines[0].back().x, 2, 1e-12);

    const auto ellipse = sectionPath(section({{"Ellipse", 1, 1, 3, 1, 1, 2}}), 1, 1);
    const auto& ring = ellipse.polylines.at(0);
    EXPECT_NEAR(ring.front().x, ring.back().x, 1e-9);
    EXPECT_NEAR(ring.front().y, ring.back().y, 1e-9);
    EXPECT_NEAR(farthest(ring).y, 2, 1e-2);
}

TEST(GeometryPath, RowsItCannotDrawAreNamed) {
    const auto path = sectionPath(section({{"MoveTo", 0, 0}, {"NURBSTo", 1, 1}, {"LineTo", 1, 0}, {"SplineStart", 0, 0}}), 1, 1);
    EXPECT_EQ(path.unknownRows, (std::vector<std::string>{"NURBSTo", "SplineStart"}));
    EXPECT_EQ(path.polylines.at(0).size(), 2u);
}

}  // namespace
}  // namespace cabledraw::render
