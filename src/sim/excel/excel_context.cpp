/*
 * Finds, adds and closes the open workbooks, keeping the list and the active one in step. Adding
 * appends and activates; closing removes and picks a successor. Lookups compare object addresses,
 * not names.
 */
#include "sim/excel/excel_context.h"

#include <algorithm>

#include "sim/text_case.h"

namespace cabledraw::sim::excel {

bool ExcelContext::isOpen(const Workbook& workbook) const {
    return std::any_of(state.workbooks.begin(), state.workbooks.end(),
                       [&](const auto& open) { return open.get() == &workbook; });
}

std::shared_ptr<Workbook> ExcelContext::workbookOf(const Sheet& sheet) const {
    for (const auto& workbook : state.workbooks)
        for (const auto& candidate : workbook->sheets)
            if (candidate.get() == &sheet) return workbook;
    return nullptr;
}

std::shared_ptr<Workbook> ExcelContext::addWorkbook() {
    auto workbook = std::make_shared<Workbook>();
    workbook->engine = engine;
    // The counter only goes up here, so a closed workbook's number is not used again. From a
    // counter of 0 with "book1" already open, the first pass is refused and the new one becomes
    // Book2.
    do {
        workbook->name = "Book" + std::to_string(++booksAdded);
    } while (std::any_of(state.workbooks.begin(), state.workbooks.end(),
                         [&](const auto& open) { return equalsIgnoringCase(open->name, workbook->name); }));
    auto sheet = std::make_shared<Sheet>();
    sheet->name = "Sheet1";
    sheet->selection = Block::of(Cell{1, 1});
    sheet->activeCell = Cell{1, 1};
    workbook->sheets.push_back(std::move(sheet));
    state.workbooks.push_back(workbook);
    state.workbook = workbook;
    return workbook;
}

void ExcelContext::closeWorkbook(const std::shared_ptr<Workbook>& workbook) {
    // Removal comes first, so back() can't return the workbook being closed.
    std::erase(state.workbooks, workbook);
    if (state.workbook == workbook) state.workbook = state.workbooks.empty() ? nullptr : state.workbooks.back();
}

}  // namespace cabledraw::sim::excel
