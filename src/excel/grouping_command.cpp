#include <algorithm>
#include <string>

#include "automation/sheet_limits.h"
#include "excel/control_parameters.h"
#include "excel/key_table.h"
#include "excel/sheet_reference.h"
#include "excel/workbook_command.h"
#include "excel/workbook_commands.h"

namespace cabledraw::excel {

namespace {

constexpr std::int32_t kFirstDataRow = 4;
constexpr std::int32_t kFirstKeyColumn = 4;
constexpr std::int32_t kSecondKeyColumn = 5;
constexpr std::int32_t kValueColumn = 9;

struct KeyPair {
    std::string first;
    std::string second;
};

// The key columns are read in blocks of this many rows.
constexpr std::int32_t kReadBlock = 8192;
using automation::kSheetColumns;
using automation::kSheetRows;

std::string text(const automation::Variant& formula) { return formula.isEmpty() ? std::string() : formula.asText(); }

// Reads the rows of columns `left` to `right` from row 4 down, a block at
// a time, handing each row's texts to `scanRow` until it returns false.
// Returns the row it returned false for; a row past the sheet's last is
// refused as its read would be.
template <class ScanRow>
std::int32_t scanDown(ExcelSurface& excel, std::int32_t left, std::int32_t right, ScanRow scanRow) {
    for (std::int32_t row = kFirstDataRow;;) {
        const std::int32_t bottom = std::min(row + kReadBlock - 1, kSheetRows);
        const automation::VariantArray block = excel.blockFormulas({row, left}, {std::max(bottom, row), right});
        for (int r = 0; r < block.rows; ++r, ++row)
            if (!scanRow(block, r)) return row;
    }
}

// One past the row that ended a scan, or that row when it was the first.
std::int32_t pastScan(std::int32_t endRow) { return endRow == kFirstDataRow ? endRow : endRow + 1; }

// The scans below match the row that ends them (the first with an empty
// key) too: a wholly empty row matches slot 0 and adds nothing, an empty
// first key with a second one adds that pair. The returned row is one past
// the row that ended the scan; a scan whose first row is empty matches
// nothing and returns that row.
std::int32_t scanPairs(ExcelSurface& excel, KeyTable<KeyPair>& pairs) {
    bool first = true;
    return pastScan(scanDown(excel, kFirstKeyColumn, kSecondKeyColumn, [&](const automation::VariantArray& block, int r) {
        std::string a = text(block.at(r, 0));
        std::string b = text(block.at(r, 1));
        if (first && a.empty()) return first = false;
        first = false;
        const bool goOn = !a.empty();
        std::string joined = a + b;
        pairs.add(KeyPair{std::move(a), std::move(b)}, std::move(joined));
        return goOn;
    }));
}

std::int32_t scanRowKeys(ExcelSurface& excel, std::int32_t column, KeyTable<std::string>& keys) {
    bool first = true;
    return pastScan(scanDown(excel, column, column, [&](const automation::VariantArray& block, int r) {
        std::string key = text(block.at(r, 0));
        if (first && key.empty()) return first = false;
        first = false;
        const bool goOn = !key.empty();
        keys.add(key, key);
        return goOn;
    }));
}

// Writes the texts into the block from `first` with one call. The part
// past the sheet's last row or column is refused, as the write of its
// first cell would be, after the part that fits.
void writeBlock(ExcelSurface& excel, CellRef first, const automation::VariantArray& texts) {
    const int rows = std::clamp(kSheetRows - first.row + 1, 0, texts.rows);
    const int columns = std::clamp(kSheetColumns - first.column + 1, 0, texts.cols);
    automation::VariantArray fitting(rows, columns);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) fitting.at(r, c) = texts.at(r, c);
    if (rows > 0 && columns > 0 && first.row >= 1 && first.column >= 1)
        excel.setBlockFormulas(first, {first.row + rows - 1, first.column + columns - 1}, fitting);
    else
        excel.cell(first);
    if (rows < texts.rows) excel.cell({first.row + rows, first.column});
    if (columns < texts.cols) excel.cell({first.row, first.column + columns});
}

// Column `column` of the data sheet from its first data row to `lastRow`,
// in R1C1 notation.
std::string dataColumn(const std::string& sheet, std::int32_t column, const std::string& lastRow) {
    const std::string c = std::to_string(column);
    return sheet + "!R" + std::to_string(kFirstDataRow) + "C" + c + ":R" + lastRow + "C" + c;
}

// The summing formula in R1C1 notation: the value column of the data
// sheet's rows, over the rows whose keys equal the cell's column keys (rows
// T+1 and T+2) and its row key (column 1).
std::string summingFormula(const std::string& sheet, std::int32_t lastRow, const std::string& firstKeyRow,
                           const std::string& secondKeyRow, std::int32_t rowKeyColumn) {
    const std::string r = std::to_string(lastRow);
    return "=SUM(IF(" + dataColumn(sheet, kFirstKeyColumn, r) + "=R" + firstKeyRow + "C,IF(" +
           dataColumn(sheet, kSecondKeyColumn, r) + "=R" + secondKeyRow + "C,IF(" + dataColumn(sheet, rowKeyColumn, r) +
           "=RC1," + dataColumn(sheet, kValueColumn, r) + ",0),0),0))";
}

// A whole row or column number for Cells from a number that may carry a
// fraction, rounded as Automation coerces a real to an integer. Any number
// past the sheet's last (or before its first) becomes the one just past
// (or before) it: Excel refuses it as it refuses that one, and the
// arithmetic on it cannot overflow.
std::int32_t onSheetOrJustOff(double number, std::int32_t last) {
    const double whole = platform::roundHalfEven(number);
    if (!(whole >= 0)) return 0;  // NaN too
    return whole > last ? last + 1 : static_cast<std::int32_t>(whole);
}
std::int32_t wholeRow(double row) { return onSheetOrJustOff(row, kSheetRows); }

}  // namespace

void Command3_Click(app::Form1& form, platform::Platform& platform) {
    runWorkbookCommand("Command3", form, platform, [&](ExcelSurface& excel, commands::StepRunner& steps) {
        const platform::NumberLocale& locale = platform.numberLocale();
        app::FormModel& controls = form.controls;

        scanTableHeader(excel, controls, locale, steps, WidthSum::CountOnly);
        excel.selectRange("A1");

        excel.selectSheet(controls.text("Text10"));
        excel.selectAllCells();
        excel.clearSelection();
        excel.selectRange("A1");

        excel.selectSheet(controls.text("Text9"));
        KeyTable<KeyPair> pairs;
        scanPairs(excel, pairs);

        excel.selectSheet(controls.text("Text10"));
        const double top = locale.toNumber(controls.text("Text11"));
        automation::VariantArray pairKeys(2, pairs.count() + 1);
        for (int i = 0; i <= pairs.count(); ++i) {
            pairKeys.at(0, i) = pairs.slots()[i].first;
            pairKeys.at(1, i) = pairs.slots()[i].second;
        }
        writeBlock(excel, {wholeRow(top + 1), 1}, pairKeys);

        excel.selectSheet(controls.text("Text9"));
        const std::int32_t rowKeyColumn =
            onSheetOrJustOff(static_cast<double>(locale.toInt32(controls.text("Combo4"))) + 2, kSheetColumns);
        KeyTable<std::string> rowKeys;
        const std::int32_t lastRow = scanRowKeys(excel, rowKeyColumn, rowKeys);

        excel.selectSheet(controls.text("Text10"));
        automation::VariantArray rowKeyTexts(rowKeys.count() + 1, 1);
        for (int i = 0; i <= rowKeys.count(); ++i) rowKeyTexts.at(i, 0) = rowKeys.slots()[i];
        writeBlock(excel, {wholeRow(top + 2), 1}, rowKeyTexts);

        const std::string text = summingFormula(sheetReference(controls.text("Text9")), lastRow,
                                                locale.format(top + 1), locale.format(top + 2), rowKeyColumn);
        const std::int32_t bodyRow = wholeRow(top + 3);
        const int n = pairs.count();
        const int m = rowKeys.count();
        const CellRef corner{bodyRow, 2};
        excel.setFormulaArray(corner, corner, text);
        // Without pairs or row keys a fill would reach back over column 1
        // or the key rows; with one pair or one row key it would fill a
        // block onto itself, which Excel refuses. Neither is needed then.
        if (n > 1) excel.autoFill(corner, corner, corner, {bodyRow, n + 1});
        if (n >= 1 && m > 1) excel.autoFill(corner, {bodyRow, n + 1}, corner, {wholeRow(top + 2 + m), n + 1});

        platform.showMessage("операция завершена");
    });
}

}  // namespace cabledraw::excel
