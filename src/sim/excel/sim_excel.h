#pragma once
// The simulated Excel: the running spreadsheet application as an object
// model by name over its open workbooks.

#include <memory>

#include "automation/dispatch.h"
#include "sim/clipboard.h"

namespace cabledraw::sim {

namespace excel {
struct ExcelState;
struct Workbook;
class FormulaEngine;
}

class SimExcel {
public:
    // Running with the workbooks of `state` open, as a back end read them.
    static std::unique_ptr<SimExcel> withState(excel::ExcelState state, std::shared_ptr<Clipboard> clipboard);
    // Running with `workbook` open, as read from a file: the commands
    // change it in place.
    static std::unique_ptr<SimExcel> withWorkbook(std::shared_ptr<excel::Workbook> workbook,
                                                  std::shared_ptr<Clipboard> clipboard);
    virtual ~SimExcel() = default;

    // The engine that works out what the open workbooks' formulas show, and
    // those of workbooks added later.
    virtual void useFormulaEngine(std::shared_ptr<excel::FormulaEngine> engine) = 0;

    // The open workbooks, with what formulas show brought up to date.
    virtual const excel::ExcelState& state() const = 0;
    // The Application object, root of every member chain.
    virtual automation::DispatchPtr application() = 0;
};

}  // namespace cabledraw::sim
