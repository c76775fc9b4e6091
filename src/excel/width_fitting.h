#pragma once
// The width fitting: changes the widths of up to five chosen columns so
// that the table measured by the header scan is the target width, the whole
// difference taken from those columns.

#include <array>

#include "excel/excel_surface.h"
#include "excel/header_scan.h"
#include "commands/step_runner.h"
#include "platform/number_text.h"

namespace cabledraw::excel {

inline constexpr int kFittedColumnEntries = 5;

struct WidthFittingParameters {
    platform::NumberText targetWidth;  // W
    // Column numbers, a negative one counted back from the table's last
    // column, 0 for none.
    std::array<platform::NumberText, kFittedColumnEntries> columnEntries;
};

// Compares floor(100 * W) with floor(100 * S) and, when they differ,
// splits the excess over the N non-zero entries (entries 1 to N by
// position) and sets each entry's column to its width minus its share, in
// entry order. Under StopAtFirst: fails on a target or entry text that is
// not a number, on N = 0 (division by zero, before any width changes), and
// at the first adjustment Excel refuses. Under SkipAndGoOn: an unreadable
// target leaves the fitting out, an entry that is not a number counts as 0
// and names no column, N = 0 changes nothing, and a column whose width
// cannot be read or written loses its share while the others go on.
void fitWidths(ExcelSurface& excel, const WidthFittingParameters& parameters, commands::StepRunner& steps,
               const HeaderScan& scan);

}  // namespace cabledraw::excel
