#pragma once
// The worksheet operations the commands need of the running Excel. Each
// operation is one member chain that starts at the application object,
// one Automation call per member, so it acts on the active workbook, sheet,
// cell and selection. Every operation fails with AutomationError when Excel
// refuses a call of its chain (or when no application is attached).

#include <cstdint>
#include <string>
#include <optional>
#include <string_view>
#include <vector>

#include "automation/dispatch.h"

namespace cabledraw::excel {

// What Excel answers for the heights of a block of rows.
struct RowBlockHeights {
    std::optional<double> rowHeight;  // nothing for Null
    std::optional<double> total;      // read only when it can tell anything
};

// A cell by row and column number, both from 1 (column 1 is A).
struct CellRef {
    std::int32_t row = 0;
    std::int32_t column = 0;
};

class ExcelSurface {
public:
    explicit ExcelSurface(automation::DispatchPtr exl);

    // Sheets(name).Select
    void selectSheet(std::string_view name);
    // Range(address).Select
    void selectRange(std::string_view address);
    // Range(address).Select, then that range's Copy: the block selected and
    // on the clipboard, as Selection.Copy would leave it, in one call less.
    void selectAndCopyRange(std::string_view address);
    // Range(address).Copy: the block on the clipboard, the selection left
    // where it was.
    void copyRange(std::string_view address);
    // ActiveCell.Formula: "" for an empty cell.
    std::string activeCellFormula();
    // Worksheets(sheet).UsedRange: its Count and, for one cell, its Formula,
    // then its Copy, selecting nothing. False, with nothing copied, when the
    // used range is one empty cell: what Excel answers for a sheet with
    // nothing on it.
    bool copyUsedRange(std::string_view sheet);
    // ActiveCell.Offset(0, 1).Range("A1").Select
    void selectRight();
    // ActiveCell.Offset(1, 0).Range("A1").Select
    void selectDown();

    // Columns(n).ColumnWidth, in Excel's column-width units; n passes as a
    // 16-bit integer (fails with Overflow outside its range).
    double columnWidth(int column);
    void setColumnWidth(int column, double width);
    // Rows(n).RowHeight, in points.
    double rowHeight(std::int32_t row);
    // Rows("first:last"): RowHeight, and Height when RowHeight is a number
    // and the block has more than one row. Excel reads RowHeight over rows
    // of differing heights as Null or as the first row's height.
    RowBlockHeights rowBlockHeights(std::int32_t first, std::int32_t last);
    // Rows("first:last").Height: the rows' heights summed, in points.
    double rowsHeight(std::int32_t first, std::int32_t last);

    // ActiveWorkbook.CustomDocumentProperties: its Count, and when it has
    // any, Item(name).Value of each of `names`, in that order; a name the
    // workbook lacks (Item fails with E_INVALIDARG) is left out.
    std::vector<std::pair<std::string, automation::Variant>> customDocumentProperties(
        const std::vector<std::string>& names);

    // ActiveCell.Row
    std::int32_t activeCellRow();
    // ActiveCell.Offset(rows, 0).Resize(count, 1).Formula: the texts of
    // `count` cells down from `rows` below the active cell, top first.
    std::vector<std::string> formulasBelowActiveCell(std::int32_t rows, std::int32_t count);
    // ActiveCell.Offset(0, columns).Resize(1, count).Formula: the texts of
    // `count` cells rightward from `columns` right of the active cell.
    std::vector<std::string> formulasRightOfActiveCell(std::int32_t columns, std::int32_t count);
    // ActiveCell.Offset(rows, columns).Range("A1").Select
    void selectFromActiveCell(std::int32_t rows, std::int32_t columns);

    // Cells(row, column): a one-cell range.
    automation::DispatchPtr cell(CellRef at);
    // Range(first, last): corners are ranges or address texts.
    automation::DispatchPtr range(const automation::Variant& first, const automation::Variant& last);
    // Range(Cells(first), Cells(last)): the block between two cells.
    automation::DispatchPtr block(CellRef first, CellRef last);

    // Range(Cells(first), Cells(last)).Select
    void selectBlock(CellRef first, CellRef last);
    // Range("a1", Cells(corner)).Select
    void selectFromA1(CellRef corner);
    // Cells.Select
    void selectAllCells();

    // Range(Cells(first), Cells(last)).MergeCells: false when no merged
    // cell touches the block.
    bool touchesMergedCells(CellRef first, CellRef last);
    // Range(address).ClearContents and Range(address).Merge, acting on the
    // block without selecting it.
    void clearRange(std::string_view address);
    void mergeRange(std::string_view address);

    // Range(Cells(first), Cells(last)).Formula read and write; for a
    // one-cell block the cell's formula text.
    std::string formula(CellRef first, CellRef last);
    void setFormula(CellRef first, CellRef last, std::string_view text);
    // Range(Cells(first), Cells(last)).FormulaArray write.
    void setFormulaArray(CellRef first, CellRef last, std::string_view text);
    // A block's formula texts in one call each way: Range(...).Formula as a
    // two-dimensional array, row-major.
    automation::VariantArray blockFormulas(CellRef first, CellRef last);
    void setBlockFormulas(CellRef first, CellRef last, const automation::VariantArray& texts);

    // Selection.ClearContents, Selection.Copy
    void clearSelection();
    // Selection.Merge with Application.DisplayAlerts False for the call and
    // put back after it: a merge of cells holding more than one value
    // keeps the upper-left one, where Excel would otherwise ask and wait.
    void mergeSelection();
    void copySelection();

    // Range(Cells(source...)).AutoFill Destination:=Range(Cells(target...)), Type:=0
    // The source block is evaluated first, then the destination.
    void autoFill(CellRef sourceFirst, CellRef sourceLast, CellRef targetFirst, CellRef targetLast);

private:
    automation::Dispatch& exl();
    std::vector<std::string> columnOfTexts(const automation::Variant& texts, std::size_t count);

    automation::DispatchPtr exl_;
};

}  // namespace cabledraw::excel
