#pragma once
// The object model of the simulated Excel. Each object is a thin view over
// the shared context; Application is the root of every member chain.

#include <memory>
#include <optional>

#include "automation/dispatch.h"
#include "sim/excel/excel_context.h"

namespace cabledraw::sim::excel {

// What a range's Count and Item count: its cells, or the rows or columns
// that Rows and Columns return.
enum class RangeView { Cells, Rows, Columns };

// Everything but the application's name works on the active workbook and
// its active sheet, and fails when no workbook is open.
automation::DispatchPtr makeApplication(ExcelContextPtr context);
// Application.Workbooks: the open workbooks in the order opened.
automation::DispatchPtr makeWorkbooks(ExcelContextPtr context);
// One open workbook; once it is closed every call fails as a disconnected
// object does.
automation::DispatchPtr makeWorkbook(ExcelContextPtr context, std::shared_ptr<Workbook> workbook);
automation::DispatchPtr makeSheets(ExcelContextPtr context, std::shared_ptr<Workbook> workbook);
automation::DispatchPtr makeWorksheet(ExcelContextPtr context, std::shared_ptr<Sheet> sheet);
// A block of cells on one sheet, the object nearly every member chain ends
// at.
automation::DispatchPtr makeRange(ExcelContextPtr context, std::shared_ptr<Sheet> sheet, Block block,
                                  RangeView view = RangeView::Cells);
// Workbook.CustomDocumentProperties: Count, and Item(name or number from
// 1) with its Name, Value and Type (msoPropertyType: 1 number, 2 yes/no,
// 3 date, 4 text, 5 real number). A name the workbook lacks, or a number
// past the count, fails with E_INVALIDARG as Excel's collection does.
automation::DispatchPtr makeCustomDocumentProperties(std::shared_ptr<Workbook> workbook);

// Sheets(name) or Sheets(number from 1) of the workbook; fails with
// "Subscript out of range".
automation::DispatchPtr sheetsItem(const ExcelContextPtr& context, const Workbook& workbook,
                                   const automation::Variant& index);

// The sheet and block of a range passed as an argument.
struct RangeArgument {
    std::shared_ptr<Sheet> sheet;
    Block block;
};
// Nothing when `value` is not a range of this application.
std::optional<RangeArgument> rangeArgument(const automation::Variant& value);

}  // namespace cabledraw::sim::excel
