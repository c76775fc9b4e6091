#pragma once
// A Geometry section as polylines in the shape's own coordinates (inches):
// lines as they are, arcs and ellipses as short chords.

#include <string>
#include <vector>

#include "sim/visio/shape_look.h"

namespace cabledraw::render {

struct Point {
    double x = 0;
    double y = 0;
};
using Polyline = std::vector<Point>;

struct SectionPath {
    std::vector<Polyline> polylines;
    std::vector<std::string> unknownRows;  // the types of the rows not drawn
};

// `width` and `height` are the shape's, for the relative rows.
SectionPath sectionPath(const sim::visio::GeometrySection& section, double width, double height);

}  // namespace cabledraw::render
