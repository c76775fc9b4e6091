#pragma once
// What works out the values of a workbook's formulas, as the spreadsheet
// application does when a file stores no result or a change reached a
// formula's inputs. Formula texts come from files and callers: an engine
// bounds what it takes, and a formula it cannot work out gets an error
// value, never a failure of the call.

#include <string>
#include <vector>

#include "sim/excel/cell_address.h"

namespace cabledraw::sim::excel {

struct Workbook;

class FormulaEngine {
public:
    struct Result {
        size_t sheet = 0;  // index among the workbook's sheets
        Cell cell;
        std::string shown;     // as the cell shows it: "12", "abc", "#DIV/0!"
        bool refused = false;  // the engine could not work it out; `shown` is an error value
    };

    virtual ~FormulaEngine() = default;

    // The new values of the formula cells that have none, and of those whose
    // inputs lie, directly or through other formulas, in the sheets'
    // changedBlocks. Every other formula keeps the value it has.
    virtual std::vector<Result> calculate(const Workbook& workbook) = 0;
};

// Brings what the workbook's formula cells show up to date with its
// engine, when something is to be worked out. Without an engine (the
// Windows build, whose Excel calculates itself) the known values stay.
void updateValues(Workbook& workbook);

}  // namespace cabledraw::sim::excel
