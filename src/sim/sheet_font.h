#pragma once
// The font of a workbook's default cell format: what its unstyled cells are
// shown in. Excel's own default, Calibri 11, where the workbook names none.

#include <string>

namespace cabledraw::sim {

// Excel's bounds of a font size, in points.
inline constexpr double kSmallestFontPoints = 1;
inline constexpr double kLargestFontPoints = 409;

struct SheetFont {
    std::string name = "Calibri";
    double points = 11;

    bool operator==(const SheetFont&) const = default;
};

}  // namespace cabledraw::sim
