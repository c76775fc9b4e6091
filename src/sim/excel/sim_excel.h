#pragma once
// The simulated Excel: the running spreadsheet application as an object
// model by name over the state of excel.json.

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "automation/dispatch.h"
#include "sim/clipboard.h"

namespace cabledraw::sim {

namespace excel {
struct Workbook;
class FormulaEngine;
}

class SimExcel {
public:
    // Fails with OfficeStateError when `state` is not a valid excel.json. A
    // state moved in is read without a copy.
    static std::unique_ptr<SimExcel> fromJson(nlohmann::json state, std::shared_ptr<Clipboard> clipboard);
    // Running with `workbook` open, as read from a file: the commands
    // change it in place.
    static std::unique_ptr<SimExcel> withWorkbook(std::shared_ptr<excel::Workbook> workbook,
                                                  std::shared_ptr<Clipboard> clipboard);
    virtual ~SimExcel() = default;

    // The engine that works out what the open workbooks' formulas show, and
    // those of workbooks added later.
    virtual void useFormulaEngine(std::shared_ptr<excel::FormulaEngine> engine) = 0;

    // The state with what formulas show brought up to date.
    virtual nlohmann::json toJson() const = 0;
    // toJson() as the text of excel.json, written without it.
    virtual std::string toText() const = 0;
    // The Application object, root of every member chain.
    virtual automation::DispatchPtr application() = 0;
};

}  // namespace cabledraw::sim
