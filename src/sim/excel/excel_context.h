#pragma once
// What every simulated Excel object shares: the application's state and
// the system clipboard.

#include <memory>
#include <string>

#include "sim/clipboard.h"
#include "sim/excel/excel_state.h"
#include "sim/excel/formula_engine.h"

namespace cabledraw::sim::excel {

struct ExcelContext {
    ExcelState state;
    std::shared_ptr<Clipboard> clipboard;
    int booksAdded = 0;  // Workbooks.Add numbers its workbooks on from this
    std::shared_ptr<FormulaEngine> engine;  // every open workbook's
    bool displayAlerts = true;  // Application.DisplayAlerts, not kept in the state

    bool isActive(const Sheet& sheet) const {
        return state.workbook && state.workbook->activeSheet().get() == &sheet;
    }
    bool isOpen(const Workbook& workbook) const;
    // The open workbook that holds the sheet; null when it has been closed.
    std::shared_ptr<Workbook> workbookOf(const Sheet& sheet) const;
    // A new empty workbook of one sheet, "Book" and the next number, made
    // active.
    std::shared_ptr<Workbook> addWorkbook();
    // The workbook leaves the open ones; when it was the active one, the
    // one opened last before it becomes active (none when it was the last).
    void closeWorkbook(const std::shared_ptr<Workbook>& workbook);
};

using ExcelContextPtr = std::shared_ptr<ExcelContext>;

}  // namespace cabledraw::sim::excel
