/*
 * Joins the running Excel to its JSON form: loading reads a state and starts an Excel on it, and
 * both writers go through state(), which refreshes formula values first.
 */
#include "sim/json/excel_json.h"

#include "sim/excel/excel_state.h"
#include "sim/json/excel_state_json.h"
#include "sim/json/excel_state_text.h"

namespace cabledraw::sim::json {

std::unique_ptr<SimExcel> excelFromJson(nlohmann::json state, std::shared_ptr<Clipboard> clipboard) {
    return SimExcel::withState(readExcelState(std::move(state)), std::move(clipboard));
}

nlohmann::json excelToJson(const SimExcel& excel) { return writeExcelState(excel.state()); }

std::string excelToText(const SimExcel& excel) { return writeExcelStateText(excel.state()); }

}  // namespace cabledraw::sim::json
