#pragma once
// What a pasted block showed when it was copied, kept on its shape under
// "block" so that it can be drawn without the workbook:
// {"columnWidths": [..], "rowHeights": [..], "texts": [[..]], "merged": [..],
//  "font": {"name": "Calibri", "size": 11}}. A block kept before it had a
// font is shown in Excel's default one.

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "sim/clipboard.h"
#include "sim/visio/block_layout.h"
#include "sim/visio/shape_look.h"

namespace cabledraw::sim::visio {

nlohmann::json blockToJson(const CopiedBlock& block);
// Reads what blockToJson wrote (link fields stay empty); fails with
// OfficeStateError when `json` is not such a block (a font without a name
// or with a size outside Excel's 1 to 409 points among them).
CopiedBlock blockFromJson(const nlohmann::json& json);

// How a pasted block's cells look: their borders and their texts' alignment
// (numbers and merged cells centred).
inline constexpr double kBlockLineMm = 0.18;
TextAlign blockCellAlignment(const BlockCell& cell);

// The size of the block's texts, in points, on a shape `heightMm` high: the
// font's own at the block's natural height (to a ten-thousandth of it),
// growing and shrinking with it.
double blockTextPoints(const CopiedBlock& block, double heightMm);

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
// Fails with std::length_error past kMaxBlockCells cells.
ShapeLook blockLook(const CopiedBlock& block, double widthMm, double heightMm, const TextFit& fit);

}  // namespace cabledraw::sim::visio
