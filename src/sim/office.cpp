/*
 * Holds the running applications and remembers for each whether the store loaded it. That flag,
 * not whether the application runs, decides what save() hands to the store. A formula engine is
 * remembered too, so that a spreadsheet application started later gets it.
 */
#include "sim/office.h"

#include <string>

#include "automation/automation_error.h"
#include "sim/excel/sim_excel.h"
#include "sim/visio/sim_visio.h"

namespace cabledraw::sim {

std::unique_ptr<Office> Office::loaded(std::shared_ptr<Clipboard> clipboard, std::unique_ptr<SimExcel> excel,
                                       std::unique_ptr<SimVisio> visio, std::unique_ptr<OfficeStore> store) {
    // The constructor is private, so std::make_unique could not reach it.
    std::unique_ptr<Office> office(new Office);
    office->clipboard_ = std::move(clipboard);
    office->excel_ = std::move(excel);
    office->excelFromStore_ = office->excel_ != nullptr;
    office->visio_ = std::move(visio);
    office->visioFromStore_ = office->visio_ != nullptr;
    office->store_ = std::move(store);
    return office;
}

// Defined here, where SimExcel and SimVisio are complete types, as destroying their unique_ptrs
// requires.
Office::~Office() = default;

void Office::runExcelWith(std::shared_ptr<excel::Workbook> workbook) {
    excel_ = SimExcel::withWorkbook(std::move(workbook), clipboard_);
    // Makes save() pass null for the spreadsheet application from now on.
    excelFromStore_ = false;
    if (engine_) excel_->useFormulaEngine(engine_);
}

void Office::useFormulaEngine(std::shared_ptr<excel::FormulaEngine> engine) {
    engine_ = std::move(engine);
    if (excel_) excel_->useFormulaEngine(engine_);
}

automation::DispatchPtr Office::getActiveObject(std::string_view progId) {
    if (progId == "Excel.Application" && excel_) return excel_->application();
    if (progId == "Visio.Application" && visio_) return visio_->application();
    throw automation::AutomationError(automation::hresult::kUnavailable, std::string(progId),
                                      "Operation unavailable: no running instance of " + std::string(progId) + ".");
}

void Office::save() const {
    store_->save(excelFromStore_ ? excel_.get() : nullptr, visioFromStore_ ? visio_.get() : nullptr);
}

SimVisio& Office::runVisio() {
    // visioFromStore_ stays false, so save() leaves this instance out. Later calls return the same
    // one.
    if (!visio_) visio_ = store_->startVisio(clipboard_);
    return *visio_;
}

}  // namespace cabledraw::sim
