#pragma once
// Cell and block coordinates of a worksheet, and their A1 addresses as
// Excel reads and writes them ("B4", "$B$4", "B4:C6", "b4").

#include <compare>
#include <optional>
#include <string>
#include <string_view>

#include "automation/sheet_limits.h"

namespace cabledraw::sim::excel {

using automation::kSheetColumns;
using automation::kSheetRows;

// 1-based row and column.
struct Cell {
    int row = 1;
    int col = 1;
    auto operator<=>(const Cell&) const = default;
};

// A rectangle of cells, corners included; always top <= bottom, left <= right.
struct Block {
    int top = 1;
    int left = 1;
    int bottom = 1;
    int right = 1;

    static Block of(Cell cell) { return {cell.row, cell.col, cell.row, cell.col}; }
    // The smallest block holding both.
    static Block spanning(const Block& a, const Block& b);
    static Block wholeSheet() { return {1, 1, kSheetRows, kSheetColumns}; }

    Cell topLeft() const { return {top, left}; }
    int rowCount() const { return bottom - top + 1; }
    int columnCount() const { return right - left + 1; }
    long long cellCount() const { return static_cast<long long>(rowCount()) * columnCount(); }
    bool isSingleCell() const { return top == bottom && left == right; }
    bool contains(Cell cell) const;
    bool contains(const Block& other) const;
    bool overlaps(const Block& other) const;
    bool operator==(const Block&) const = default;
};

// "A" for 1, "XFD" for 16384.
std::string columnLetters(int col);
// 1 for "A" or "a"; nothing for anything but 1 to 3 letters up to XFD.
std::optional<int> columnNumber(std::string_view letters);

// "B4".
std::string cellAddress(Cell cell);
// "B4" for one cell, "B4:C6" otherwise.
std::string blockAddress(const Block& block);
// "$B$4" or "$B$4:$C$6", "$B:$B" for whole columns, "$4:$4" for whole
// rows, as Range.Address reads; without "$" on the parts not absolute.
std::string rangeAddress(const Block& block, bool rowAbsolute = true, bool columnAbsolute = true);

// One cell, "B4", "b4" or "$B$4"; nothing when Excel would refuse it.
std::optional<Cell> parseCell(std::string_view text);
// What Range(address) accepts: a cell, "first:last" of cells, whole
// columns "B:D" or whole rows "3:5"; nothing when Excel would refuse it.
std::optional<Block> parseBlock(std::string_view text);

}  // namespace cabledraw::sim::excel
