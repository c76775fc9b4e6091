#pragma once
// Where a page's rows overflow its height limit, found from Excel's totals
// of blocks of rows (Rows("a:b").Height) rather than from every row's
// height: a search that starts where the page before ended and needs a few
// questions a page when the pages are of about one size.

#include <cstdint>
#include <optional>

#include "excel/excel_surface.h"

namespace cabledraw::excel {

// Where a search for a page's end stopped, with the heights it learnt on
// the way, in points.
struct RowsOver {
    std::optional<std::int32_t> opener;  // the first row over the limit; nothing when all fit
    double fitting = 0;                  // rows from the start to the opener (or the last row), summed
    double openerHeight = 0;             // the opener's own
};

class PageOverflow {
public:
    // Searches the table rows up to `lastRow`.
    PageOverflow(ExcelSurface& excel, std::int32_t lastRow) : excel_(excel), lastRow_(lastRow) {}

    // The first row q from `start` on at which the heights of rows start to
    // q, summed from 0 one row after another, exceed `limit`; no opener when
    // the rows up to the last fit. `expectedRows` is how many rows the
    // caller expects to fit. A total that lies too near the limit for the
    // difference between Excel's summing and the one-by-one sum to be ruled
    // out is settled by summing that page's row heights one by one. Fails
    // at the first call Excel refuses.
    RowsOver firstRowOver(std::int32_t start, double limit, std::int32_t expectedRows);

private:
    RowsOver sumOneByOne(std::int32_t start, double limit);

    ExcelSurface& excel_;
    std::int32_t lastRow_;
};

}  // namespace cabledraw::excel
