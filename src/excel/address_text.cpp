#include "excel/address_text.h"

#include "automation/sheet_limits.h"

namespace cabledraw::excel {

std::string columnLetters(std::int32_t column) {
    std::string letters;
    for (; column > 0; column = (column - 1) / 26) letters.insert(letters.begin(), static_cast<char>('A' + (column - 1) % 26));
    return letters;
}

std::string cellAddress(CellRef at) { return columnLetters(at.column) + std::to_string(at.row); }

std::string blockAddress(CellRef first, CellRef last) {
    const CellRef topLeft{std::min(first.row, last.row), std::min(first.column, last.column)};
    const CellRef bottomRight{std::max(first.row, last.row), std::max(first.column, last.column)};
    if (topLeft.row == bottomRight.row && topLeft.column == bottomRight.column) return cellAddress(topLeft);
    return cellAddress(topLeft) + ":" + cellAddress(bottomRight);
}

bool onSheet(CellRef at) { return at.row >= 1 && at.row <= automation::kSheetRows && at.column >= 1 && at.column <= automation::kSheetColumns; }

}  // namespace cabledraw::excel
