#include "sim/xlsx/column_widths.h"

#include <cmath>

namespace cabledraw::sim::xlsx {

namespace {

constexpr double kPadding = 5;  // pixels

double fromPixels(double pixels) {
    return std::trunc((pixels - kPadding) / kMaxDigitWidth * 100 + 0.5) / 100;
}

}  // namespace

double columnWidthFromFile(double width) {
    const double pixels = std::trunc((256 * width + std::trunc(128.0 / kMaxDigitWidth)) / 256 * kMaxDigitWidth);
    return width <= 0 ? 0 : std::max(0.0, fromPixels(pixels));
}

double fileWidthFromColumnWidth(double columnWidth) {
    if (columnWidth <= 0) return 0;
    return std::trunc((columnWidth * kMaxDigitWidth + kPadding) / kMaxDigitWidth * 256) / 256;
}

double columnWidthFromBase(double baseColWidth) {
    const double pixels = std::ceil((std::trunc(baseColWidth * kMaxDigitWidth + 0.5) + kPadding) / 8) * 8;
    return fromPixels(pixels);
}

}  // namespace cabledraw::sim::xlsx
