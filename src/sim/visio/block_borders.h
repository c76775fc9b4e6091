#pragma once
// A pasted block's borders as one Geometry section: every edge its cells
// share drawn once, the edges of a row or column joined into one line
// where they meet, none inside a merged cell. Readers then open one path
// per block instead of a rectangle per cell.

#include <vector>

#include "sim/visio/shape_look.h"

namespace cabledraw::sim::visio {

// A cell's rectangle in the block's coordinates, inches.
struct CellRect {
    double left, bottom, width, height;
};

// The cells' edges as MoveTo/LineTo pairs, horizontal lines top down, then
// vertical ones left to right; no fill. Edges are joined where their ends
// agree to within a millionth of an inch.
GeometrySection blockBorders(const std::vector<CellRect>& cells);

}  // namespace cabledraw::sim::visio
