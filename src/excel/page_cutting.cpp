#include "excel/page_cutting.h"

#include <algorithm>
#include <string>

#include "automation/automation_error.h"
#include "automation/sheet_limits.h"
#include "excel/page_overflow.h"
#include "excel/row_heights.h"

namespace cabledraw::excel {

namespace {

// The length column is read in blocks that grow from the first to the
// largest, so a short table costs one read and a long one few.
constexpr std::int32_t kFirstBlock = 1024;
constexpr std::int32_t kLargestBlock = 16384;

// How many cells from the active cell down are non-empty before the first
// empty one (or the sheet's end).
std::int32_t filledCellsDown(ExcelSurface& excel) {
    const std::int32_t top = excel.activeCellRow();
    std::int32_t filled = 0;
    for (std::int32_t block = kFirstBlock;; block = std::min(block * 2, kLargestBlock)) {
        const std::int32_t left = automation::kSheetRows - top + 1 - filled;
        if (left <= 0) return filled;
        for (const std::string& text : excel.formulasBelowActiveCell(filled, std::min(block, left))) {
            if (text.empty()) return filled;
            ++filled;
        }
    }
}

// The limit of the page that `pages` ends with, converted when a walk down
// the column would need it: on the row `offset` rows below the first, where
// a walk would then stand, so a text that is not a number leaves the
// selection there.
double pageLimit(ExcelSurface& excel, const PageCuttingParameters& parameters, const PageTable& pages,
                 std::int32_t offset) {
    try {
        return (pages.size() == 1 ? parameters.firstPageLimit : parameters.laterPageLimit).number();
    } catch (const automation::AutomationError&) {
        if (offset > 0) excel.selectFromActiveCell(offset, 0);
        throw;
    }
}

// Rows of one height: each row's height is added in turn, as the walk adds it.
void cutUniformRows(ExcelSurface& excel, const PageCuttingParameters& parameters, PageTable& pages, std::int32_t firstRow, std::int32_t rows, double height) {
    double heightSum = 0;
    for (std::int32_t i = 0; i < rows; ++i) {
        heightSum += height;
        if (heightSum > pageLimit(excel, parameters, pages, i)) {
            // The overflowing row opens the next page and is not counted there.
            heightSum = 0;
            pages.back().lastRow = firstRow + i - 1;
            pages.push_back(Page{firstRow + i, 0, 0, height});
        }
    }
    pages.back().lastRow = firstRow + rows - 1;
    for (Page& page : pages) page.rowsHeight = (page.lastRow - page.firstRow + 1) * height;
}

// Rows of several heights: each page's end is searched from the totals of
// blocks of rows, starting from the size of the page before.
void cutMixedRows(ExcelSurface& excel, const PageCuttingParameters& parameters, PageTable& pages, std::int32_t firstRow, std::int32_t rows) {
    const std::int32_t lastRow = firstRow + rows - 1;
    PageOverflow overflow(excel, lastRow);
    std::int32_t expectedRows = 1;
    for (std::int32_t start = firstRow; start <= lastRow;) {
        const double limit = pageLimit(excel, parameters, pages, start - firstRow);
        const RowsOver end = overflow.firstRowOver(start, limit, expectedRows);
        pages.back().rowsHeight = pages.back().openerHeight + end.fitting;
        if (!end.opener) return;
        // The overflowing row opens the next page and is not counted there.
        const std::int32_t opener = *end.opener;
        pages.back().lastRow = opener - 1;
        pages.push_back(Page{opener, 0, end.openerHeight, end.openerHeight});
        expectedRows = std::max(opener - start, 1);
        start = opener + 1;
    }
}

}  // namespace

PageTable cutPages(ExcelSurface& excel, const PageCuttingParameters& parameters) {
    excel.selectRange(parameters.lengthColumn + parameters.firstTableRow.text());
    const std::int32_t firstRow = parameters.firstTableRow.int32();
    PageTable pages{Page{firstRow, 0}};
    const std::int32_t rows = filledCellsDown(excel);
    if (rows > 0) {
        if (const std::optional<double> height = uniformRowHeight(excel, firstRow, firstRow + rows - 1))
            cutUniformRows(excel, parameters, pages, firstRow, rows, *height);
        else
            cutMixedRows(excel, parameters, pages, firstRow, rows);
        excel.selectFromActiveCell(rows, 0);
    }
    pages.back().lastRow = firstRow + rows - 1;
    return pages;
}

}  // namespace cabledraw::excel
