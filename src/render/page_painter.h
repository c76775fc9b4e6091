#pragma once
// One page of a drawing as it looks: its shapes in page order, each master
// by the geometry its stencil keeps for it, each pasted block by its cells.

#include <cstddef>

#include "render/canvas.h"
#include "sim/visio/visio_state.h"

namespace cabledraw::render {

// The most cells of pasted blocks one page is drawn with; a page that
// would show more is refused rather than drawn for minutes into gigabytes.
inline constexpr std::size_t kMaxBlockCellsOnPage = 100000;

// Draws page `pageIndex` (from 0) of `drawing`, of the size `page`; the
// masters are looked up in the stencils of `state`, and of a pasted block
// only the cells that fall on the page are drawn. Fails with
// std::runtime_error when a shape's cells do not evaluate, a pasted block
// is not valid, or the page's blocks show more than kMaxBlockCellsOnPage
// cells.
void paintPage(Canvas& canvas, const sim::visio::VisioState& state, const sim::visio::Document& drawing,
               size_t pageIndex, const Box& page);

}  // namespace cabledraw::render
