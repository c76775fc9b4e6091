#pragma once
// excel.json in and out: the workbooks with their sheets. Keys the model
// does not know are kept and written back as they were loaded.

#include <nlohmann/json.hpp>

#include "sim/excel/excel_state.h"

namespace cabledraw::sim::json {

// excel.json keeps the active workbook under "workbook" and any other open
// workbook, in the order opened, under "otherWorkbooks" (written only when
// there is one).
//
// Fails with OfficeStateError, naming the offending key, when the state is
// not a valid excel.json.
// Taken by value: a state moved in is read without a copy.
excel::ExcelState readExcelState(nlohmann::json state);
// Whether the cells' texts are written, or each sheet's "cells", "arrays"
// and "values" left null for a writer of their own.
enum class WrittenTexts { Inline, Left };
nlohmann::json writeExcelState(const excel::ExcelState& state, WrittenTexts texts = WrittenTexts::Inline);

}  // namespace cabledraw::sim::json
