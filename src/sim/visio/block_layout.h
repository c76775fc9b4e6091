#pragma once
// Where a pasted block and each of its cells lie on the page, in
// millimetres from the page's lower left corner, y up (Visio's page
// coordinates).

#include <cstddef>
#include <functional>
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

// The cells of a block stretched over a frame: columns in proportion to
// their pixel widths, rows to their heights; a merged block is one cell
// with the text of its first cell. Merges that reach outside the block are
// cut to it. Only the cells that reach into a part of the page are laid
// out, one row at a time, so what a block costs is what that part shows.
class BlockLayout {
public:
    // `block` outlives the layout.
    BlockLayout(const ShownBlock& block, const Box& frame);

    // How many rows and columns of the block reach into `visible`: the most
    // cells forEachCell() calls back for.
    std::size_t cellsWithin(const Box& visible) const;

    // Calls `draw` for each cell, merged or not, that reaches into
    // `visible`, row by row from the top, left to right. A cell of a hidden
    // row or column has no room and is not drawn, as Excel's paste shows
    // none of it.
    void forEachCell(const Box& visible, const std::function<void(const BlockCell&)>& draw) const;

private:
    struct Span {
        std::size_t firstRow, firstColumn, lastRow, lastColumn;
    };
    struct Range {
        std::size_t first, last;  // empty when first > last
        std::size_t size() const { return first > last ? 0 : last - first + 1; }
    };

    Range rowsWithin(const Box& visible) const;
    Range columnsWithin(const Box& visible) const;
    BlockCell cellOf(const Span& span) const;

    const ShownBlock& block_;
    std::vector<double> xs_;  // column edges, left to right
    std::vector<double> ys_;  // row edges, top down
    std::vector<Span> merges_;  // in the block's order: a later one wins where they overlap
};

}  // namespace cabledraw::sim::visio
