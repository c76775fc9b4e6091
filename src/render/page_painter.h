#pragma once
// One page of a drawing as it looks: its shapes in page order, each
// master's instance by its master's geometry and texts, every other shape
// by its own (a pasted block's cells among them).

#include <cstddef>
#include <string>
#include <vector>

#include "render/canvas.h"
#include "sim/visio/visio_state.h"

namespace cabledraw::render {

// The most cells of pasted blocks one page is drawn with; a page that
// would show more is refused rather than drawn for minutes into gigabytes.
inline constexpr std::size_t kMaxBlockCellsOnPage = 100000;

// Draws page `pageIndex` (from 0) of `drawing`, of the size `page`; a
// master is looked up among the drawing's own masters, then in the open
// stencils of `state`; of a pasted block only the cells that fall on the
// page are drawn. What it cannot draw (a kind of geometry row it does not
// know) it adds to `notDrawn`, once per kind and page. Fails with
// an errors::Error when a shape's cells do not evaluate, a pasted block
// is not valid, or the page's blocks show more than kMaxBlockCellsOnPage
// cells.
void paintPage(Canvas& canvas, const sim::visio::VisioState& state, const sim::visio::Document& drawing,
               size_t pageIndex, const Box& page, std::vector<std::string>& notDrawn);

}  // namespace cabledraw::render
