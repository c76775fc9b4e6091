#pragma once
// Cell and block addresses in A1 notation, for Range(address).

#include <algorithm>
#include <string>

#include "excel/excel_surface.h"

namespace cabledraw::excel {

// Column 1 is "A", 27 "AA".
std::string columnLetters(std::int32_t column);
// "B4" for {4, 2}.
std::string cellAddress(CellRef at);
// "B4:B9" for the block between two corners, given in any order; one
// cell's address when both corners are the same cell.
std::string blockAddress(CellRef first, CellRef last);
// Whether the cell lies on the sheet.
bool onSheet(CellRef at);

}  // namespace cabledraw::excel
