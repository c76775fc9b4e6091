#pragma once
// Rows that run below the top of their page's title block: the layout keeps
// the pages the user's limits give and says which pages overlap, by how
// much, and which limits would have kept every page clear.

#include <optional>
#include <string>

#include "excel/page_cutting.h"
#include "platform/number_text.h"

namespace cabledraw::drawing {

// The rows of the table pages `pages` hang below a header block
// `headerMm` high. Nothing when every page's rows end at or above its
// title block; otherwise the text to tell the user: the pages, the
// deepest overlap in millimetres, and the limits that would fit, Text3 for
// page 1 and Text4 for the later pages (a later page holds its opening row
// beyond the limit, so Text4 leaves room for the tallest of them), each as
// the user typed it when its pages fit, in the limits' locale.
std::optional<std::string> rowsOverTitleBlocks(const excel::PageTable& pages, double headerMm,
                                               const platform::NumberText& firstPageLimit,
                                               const platform::NumberText& laterPageLimit);

}  // namespace cabledraw::drawing
