#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "excel/address_text.h"
#include "excel/control_parameters.h"
#include "excel/workbook_command.h"
#include "excel/workbook_commands.h"

namespace cabledraw::excel {

namespace {

// The merge column is read in blocks of this many rows.
constexpr std::int32_t kReadBlock = 16384;

void selectCell(ExcelSurface& excel, CellRef at) { excel.selectBlock(at, at); }

// Merges the run of cells from `first` to `last` down one column: the
// block is selected, then merged (a one-cell run changes nothing).
void mergeRun(ExcelSurface& excel, std::int32_t column, std::int32_t first, std::int32_t last) {
    excel.selectBlock({first, column}, {last, column});
    excel.mergeSelection();
}

// Runs never cross a page boundary: each page starts a run at its first
// row and closes it at its last. Every cell after a run's first is emptied
// before the run is merged, so the merge keeps the first cell's content.
// Cell by cell: a merge that meets merged cells already there takes them
// in, and may move a content of a row below into the run, so each cell is
// read only when the walk reaches it.
void mergePageCellByCell(ExcelSurface& excel, const Page& page, std::int32_t column) {
    std::int32_t runStart = page.firstRow;
    std::string runText;
    for (std::int32_t row = page.firstRow; row <= page.lastRow; ++row) {
        selectCell(excel, {row, column});
        const std::string text = excel.activeCellFormula();
        if (row == page.firstRow) {
            runStart = row;
            runText = text;
        } else if (row == page.lastRow) {
            if (text != runText) {
                mergeRun(excel, column, runStart, row - 1);
            } else {
                excel.clearSelection();
                mergeRun(excel, column, runStart, row);
            }
        } else if (text != runText) {
            mergeRun(excel, column, runStart, row - 1);
            runStart = row;
            runText = text;
        } else {
            excel.clearSelection();
        }
    }
}

// The merge column's texts of rows first to last, read in blocks.
std::vector<std::string> columnTexts(ExcelSurface& excel, std::int32_t column, std::int32_t first, std::int32_t last) {
    std::vector<std::string> texts;
    texts.reserve(static_cast<std::size_t>(last - first + 1));
    for (std::int32_t top = first; top <= last; top += kReadBlock) {
        const std::int32_t bottom = std::min(last, top + kReadBlock - 1);
        for (const automation::Variant& text : excel.blockFormulas({top, column}, {bottom, column}).items)
            texts.push_back(text.isEmpty() ? std::string() : text.asText());
    }
    return texts;
}

// Without merged cells in the column, the walk's effect is known from the
// texts read at once: each run of two or more cells has its cells after
// the first emptied and is then merged, one call each; one-cell runs
// change nothing. What the walk selected last is selected at the end.
class RunMerger {
public:
    RunMerger(ExcelSurface& excel, std::int32_t column, std::int32_t firstRow, std::vector<std::string> texts)
        : excel_(excel), column_(column), firstRow_(firstRow), texts_(std::move(texts)) {}

    void mergePage(const Page& page) {
        if (page.empty()) return;
        if (page.firstRow == page.lastRow) {
            lastSelected_ = {page.firstRow, page.firstRow};
            return;
        }
        std::int32_t runStart = page.firstRow;
        for (std::int32_t row = page.firstRow + 1; row <= page.lastRow; ++row) {
            const bool differs = text(row) != text(runStart);
            if (row == page.lastRow) {
                closeRun(runStart, differs ? row - 1 : row);
            } else if (differs) {
                closeRun(runStart, row - 1);
                runStart = row;
            }
        }
    }

    void selectWhatTheWalkSelectedLast() {
        if (lastSelected_)
            excel_.selectRange(blockAddress({lastSelected_->first, column_}, {lastSelected_->second, column_}));
    }

private:
    const std::string& text(std::int32_t row) const { return texts_[static_cast<std::size_t>(row - firstRow_)]; }

    void closeRun(std::int32_t first, std::int32_t last) {
        lastSelected_ = {first, last};
        if (last == first) return;
        excel_.clearRange(blockAddress({first + 1, column_}, {last, column_}));
        excel_.mergeRange(blockAddress({first, column_}, {last, column_}));
    }

    ExcelSurface& excel_;
    std::int32_t column_;
    std::int32_t firstRow_;
    std::vector<std::string> texts_;
    std::optional<std::pair<std::int32_t, std::int32_t>> lastSelected_;
};

}  // namespace

void Command6_Click(app::Form1& form, platform::Platform& platform) {
    runWorkbookCommand("Command6", form, platform, [&](ExcelSurface& excel, commands::StepRunner&) {
        const platform::NumberLocale& locale = platform.numberLocale();
        const PageTable pages = cutPages(excel, pageCuttingParameters(form.controls, locale, "A"));
        const std::int32_t column = locale.toInt32(form.controls.text("Text6"));
        // Pages are consecutive: the table's rows run from page 1's first
        // row to the last page's last.
        const std::int32_t first = pages.front().firstRow;
        const std::int32_t last = pages.back().lastRow;
        if (last >= first) {
            if (excel.touchesMergedCells({first, column}, {last, column})) {
                for (const Page& page : pages) mergePageCellByCell(excel, page, column);
            } else {
                RunMerger merger(excel, column, first, columnTexts(excel, column, first, last));
                for (const Page& page : pages) merger.mergePage(page);
                merger.selectWhatTheWalkSelectedLast();
            }
        }
        platform.showMessage("объединение завершено");
    });
}

}  // namespace cabledraw::excel
