#pragma once
// Where a pasted block and each of its cells lie on the page, in
// millimetres from the page's lower left corner, y up (Visio's page
// coordinates).

#include <string>
#include <vector>

#include "sim/clipboard.h"
#include "sim/visio/shape_cells.h"

namespace cabledraw::sim::visio {

struct Box {
    double left = 0;
    double bottom = 0;
    double width = 0;
    double height = 0;

    double right() const { return left + width; }
    double top() const { return bottom + height; }
};

// The box a shape's cells give it: left = PinX - LocPinX,
// bottom = PinY - LocPinY, and its Width and Height. Fails with
// FormulaError when a cell is missing or does not evaluate.
Box shapeBox(const ShapeCells& cells);

struct BlockCell {
    Box box;
    std::string text;
    bool merged = false;
};

// The cells of `block` stretched over `frame`: columns in proportion to
// their pixel widths, rows to their heights; a merged block is one cell
// with the text of its first cell. Merges that reach outside the block are
// cut to it.
std::vector<BlockCell> layoutBlock(const CopiedBlock& block, const Box& frame);

}  // namespace cabledraw::sim::visio
