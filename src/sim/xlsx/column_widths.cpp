#include "sim/xlsx/column_widths.h"

#include <cmath>

#include "sim/excel/column_pixels.h"

namespace cabledraw::sim::xlsx {

namespace {

using excel::kMaxDigitWidth;
using excel::kColumnPadding;

double fromPixels(double pixels) {
    return std::trunc((pixels - kColumnPadding) / kMaxDigitWidth * 100 + 0.5) / 100;
}

}  // namespace

double columnWidthFromFile(double width) {
    const double pixels = std::trunc((256 * width + std::trunc(128.0 / kMaxDigitWidth)) / 256 * kMaxDigitWidth);
    return width <= 0 ? 0 : std::max(0.0, fromPixels(pixels));
}

double fileWidthFromColumnWidth(double columnWidth) {
    if (columnWidth <= 0) return 0;
    return std::trunc((columnWidth * kMaxDigitWidth + kColumnPadding) / kMaxDigitWidth * 256) / 256;
}

double columnWidthFromBase(double baseColWidth) {
    const double pixels = std::ceil((std::trunc(baseColWidth * kMaxDigitWidth + 0.5) + kColumnPadding) / 8) * 8;
    return fromPixels(pixels);
}

}  // namespace cabledraw::sim::xlsx
