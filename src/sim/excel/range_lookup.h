#pragma once
// The blocks that Range, Cells, Columns and Rows name, taken relative to
// an origin block: the whole sheet for the application and a worksheet,
// the range itself for a range. Each fails as Excel does with the name of
// the object asked (`owner`: "_Application", "_Worksheet", "Range").

#include <string_view>

#include "sim/excel/excel_errors.h"
#include "sim/excel/sheet.h"

namespace cabledraw::sim::excel {

// Range(Cell1[, Cell2]): corners are address texts, relative to the
// origin's top-left cell, or ranges of the same sheet; the result spans both.
Block lookUpRange(const Call& call, const Sheet& sheet, const Block& origin, std::string_view owner);
// Cells(RowIndex, ColumnIndex): one cell counted from the origin's top-left
// cell; without arguments the origin itself.
Block lookUpCells(const Call& call, const Block& origin);
// Columns(Index) / Rows(Index): by number from 1, or by letters ("B",
// "B:D") and row numbers ("3:5") as texts; without an index the origin.
Block lookUpColumns(const Call& call, const Block& origin);
Block lookUpRows(const Call& call, const Block& origin);
// The block moved by whole rows and columns; fails past the sheet's edge.
Block moved(const Block& block, long long rows, long long columns);

}  // namespace cabledraw::sim::excel
