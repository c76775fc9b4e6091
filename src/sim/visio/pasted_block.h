#pragma once
// A pasted block drawn from what it showed when it was copied, kept on its
// shape, so that it can be drawn without the workbook.

#include <functional>
#include <string>

#include "sim/clipboard.h"
#include "sim/visio/block_layout.h"
#include "sim/visio/shape_look.h"

namespace cabledraw::sim::visio {

// How a pasted block's cells look: their borders and their texts' alignment
// (numbers and merged cells centred).
inline constexpr double kBlockLineMm = 0.18;
TextAlign blockCellAlignment(const BlockCell& cell);

// The size of the block's texts, in points, on a shape `heightMm` high: the
// font's own at the block's natural height (to a ten-thousandth of it),
// growing and shrinking with it.
double blockTextPoints(const ShownBlock& block, double heightMm);

// The most cells a pasted block is made of as shapes.
inline constexpr std::size_t kMaxBlockCells = 100000;

// The size, in points, at which a cell's `text` in `font` fits a cell of
// `width` × `height` points as the file's readers lay it out: `font.points`
// when it fits at that size.
using TextFit =
    std::function<double(const std::string& text, const SheetFont& font, double width, double height)>;

// The block as native shapes over a shape of `widthMm` × `heightMm`: one
// sub-shape per cell that has a text (a merged block one cell), pinned at
// its lower left corner, its text in the block's font, made smaller by
// `fit` only where it would not fit; after them one sub-shape over the
// whole block whose geometry is every cell's borders.
// Fails with an errors::Error of the kind TooLarge past kMaxBlockCells
// cells.
ShapeLook blockLook(const ShownBlock& block, double widthMm, double heightMm, const TextFit& fit);

}  // namespace cabledraw::sim::visio
