#pragma once
// excel.json in and out: the workbook with its sheets. Keys this model does
// not know are kept and written back as they were loaded.

#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "sim/excel/sheet.h"

namespace cabledraw::sim::excel {

// excel.json keeps the active workbook under "workbook" and any other open
// workbook, in the order opened, under "otherWorkbooks" (written only when
// there is one).
struct ExcelState {
    std::shared_ptr<Workbook> workbook;  // the active one; null: no workbook is open
    std::vector<std::shared_ptr<Workbook>> workbooks;  // every open one, in the order opened
    nlohmann::json unknownKeys = nlohmann::json::object();
};

// Fails with OfficeStateError, naming the offending key, when the state is
// not a valid excel.json.
// Taken by value: a state moved in is read without a copy.
ExcelState readExcelState(nlohmann::json state);
// Whether the cells' texts are written, or each sheet's "cells", "arrays"
// and "values" left null for a writer of their own.
enum class WrittenTexts { Inline, Left };
nlohmann::json writeExcelState(const ExcelState& state, WrittenTexts texts = WrittenTexts::Inline);

}  // namespace cabledraw::sim::excel
