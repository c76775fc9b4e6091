#pragma once
// Column widths between the file and Excel's ColumnWidth. The file's
// `width` counts the cell padding too; ColumnWidth counts characters of
// the default font's widest digit (7 pixels for Calibri 11 and Arial 10,
// the fonts of the workbooks we meet), so the file's 9.140625 is 8.43.

namespace cabledraw::sim::xlsx {

inline constexpr int kMaxDigitWidth = 7;  // pixels

double columnWidthFromFile(double width);
double fileWidthFromColumnWidth(double columnWidth);
// The default ColumnWidth of a sheet whose sheetFormatPr gives only
// baseColWidth (characters, 8 when absent): padded, then rounded up to
// whole 8 pixels as Excel does.
double columnWidthFromBase(double baseColWidth);

}  // namespace cabledraw::sim::xlsx
