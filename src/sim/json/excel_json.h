#pragma once
// The simulated Excel loaded from excel.json and written back to it.

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "sim/clipboard.h"
#include "sim/excel/sim_excel.h"

namespace cabledraw::sim::json {

// Fails with OfficeStateError when `state` is not a valid excel.json. A
// state moved in is read without a copy.
std::unique_ptr<SimExcel> excelFromJson(nlohmann::json state, std::shared_ptr<Clipboard> clipboard);
// The state, with what formulas show brought up to date.
nlohmann::json excelToJson(const SimExcel& excel);
// excelToJson(excel) as the text of excel.json, written without it.
std::string excelToText(const SimExcel& excel);

}  // namespace cabledraw::sim::json
