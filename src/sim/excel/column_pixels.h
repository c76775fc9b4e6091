#pragma once
// A column on Excel's screen: its ColumnWidth counts characters of the
// default font's widest digit (7 pixels for Calibri 11 and Arial 10, the
// fonts of the workbooks we meet), with 5 pixels of padding on top, at 96
// pixels to the inch. A hidden column (ColumnWidth 0) takes no room: its
// Range.Width reads 0 and a copy of cells pastes without it.

namespace cabledraw::sim::excel {

inline constexpr int kMaxDigitWidth = 7;         // pixels
inline constexpr int kColumnPadding = 5;         // pixels
inline constexpr double kScreenPixelsPerInch = 96;

constexpr double columnPixels(double columnWidth) {
    return columnWidth > 0 ? columnWidth * kMaxDigitWidth + kColumnPadding : 0;
}

}  // namespace cabledraw::sim::excel
