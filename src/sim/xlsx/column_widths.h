#pragma once
// Column widths between the file and Excel's ColumnWidth. The file's
// `width` counts the cell padding too, ColumnWidth only the digits
// (sim/excel/column_pixels.h), so the file's 9.140625 is 8.43.

namespace cabledraw::sim::xlsx {

double columnWidthFromFile(double width);
double fileWidthFromColumnWidth(double columnWidth);
// The default ColumnWidth of a sheet whose sheetFormatPr gives only
// baseColWidth (characters, 8 when absent): padded, then rounded up to
// whole 8 pixels as Excel does.
double columnWidthFromBase(double baseColWidth);

}  // namespace cabledraw::sim::xlsx
