#pragma once
// The running spreadsheet application's open workbooks.

#include <memory>
#include <vector>

#include "sim/excel/sheet.h"
#include "sim/kept_entry.h"

namespace cabledraw::sim::excel {

struct ExcelState {
    std::shared_ptr<Workbook> workbook;  // the active one; null: no workbook is open
    std::vector<std::shared_ptr<Workbook>> workbooks;  // every open one, in the order opened
    std::shared_ptr<const KeptEntry> unknownKeys;      // null: none
};

}  // namespace cabledraw::sim::excel
