#pragma once
// The workbook side: each Excel member and behaviour the commands use,
// tried in the active workbook, which is the run's scratch workbook.

#include "automation/dispatch.h"
#include "office_check/check_log.h"

namespace cabledraw::office_check {

// The scratch sheet keeps its last cells, widths and heights: the
// drawing checks copy from it.
void checkExcel(const automation::DispatchPtr& exl, CheckLog& log);

// What the drawing checks copy: the block A1:C2 (a title row and a
// header row) and the rows A2:C3 below its title.
inline constexpr const char* kHeaderBlock = "A1:C2";
inline constexpr const char* kBodyBlock = "A2:C3";
// Fills the sheet's first rows as checkExcel found them, for the copies.
void fillTable(const automation::DispatchPtr& exl);

}  // namespace cabledraw::office_check
