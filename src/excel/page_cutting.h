#pragma once
// Cutting the table into pages by the heights of its rows: page 1 takes
// rows while their heights sum to at most its limit, every later page to
// at most the later pages' limit not counting its opening row (the row
// that overflowed the page before). The table runs from its first row down
// to the row above the first empty cell of the length column.

#include <cstdint>
#include <string>
#include <vector>

#include "excel/excel_surface.h"
#include "platform/number_text.h"

namespace cabledraw::excel {

struct PageCuttingParameters {
    std::string lengthColumn;  // a column's letters
    platform::NumberText firstTableRow;
    platform::NumberText firstPageLimit;  // in points
    platform::NumberText laterPageLimit;
};

struct Page {
    std::int32_t firstRow = 0;
    std::int32_t lastRow = 0;  // below firstRow for an empty page
    // Its rows' heights summed, the opening row's included, in points; and
    // the opening row's own (0 on page 1, which has none).
    double rowsHeight = 0;
    double openerHeight = 0;
    bool empty() const { return lastRow < firstRow; }
};

// Pages in order, page 1 first; never empty (an empty first length cell
// gives one empty page). The table grows as needed: no page limit.
using PageTable = std::vector<Page>;

// Selects the length column + the first row's text (such as "A4") on the active
// sheet, reads the column down from there in blocks up to its first empty
// cell, cuts the table rows by their one height when they have one and by
// the totals of blocks of rows otherwise (PageOverflow), summing each
// page's rows from the heights the cutting learnt, and leaves the
// selection on that first empty cell, as a walk down the column would.
// The limits are converted each time one is needed. Fails at the first
// call Excel refuses or the first text that is not a number; a limit that
// is not a number leaves the selection on the row that needed it.
PageTable cutPages(ExcelSurface& excel, const PageCuttingParameters& parameters);

}  // namespace cabledraw::excel
