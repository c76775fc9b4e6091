#pragma once
// excel.json as text, written straight from the state: the text dump(2)
// gives the state's JSON, without the JSON of every cell ever being built,
// so a large workbook is in memory once as cells and once as text.

#include <string>

#include "sim/excel/excel_state.h"

namespace cabledraw::sim::json {

// The same text as writeExcelState(state).dump(2).
std::string writeExcelStateText(const excel::ExcelState& state);

}  // namespace cabledraw::sim::json
