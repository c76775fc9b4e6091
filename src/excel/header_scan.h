#pragma once
// The header scan: counts the table's columns along the row just above its
// first row and sums their widths.

#include <optional>

#include "excel/excel_surface.h"
#include "commands/step_runner.h"
#include "platform/number_text.h"

namespace cabledraw::excel {

struct HeaderScanParameters {
    platform::NumberText firstTableRow;  // the header row is the one above
    bool lookFar = true;                 // 35 looks; otherwise `looks`
    platform::NumberText looks;
};

struct HeaderScan {
    // C: consecutive non-empty header cells from column A, capped by the
    // number of looks; nothing when the first header cell is empty (or, when
    // steps are skipped, when no look succeeded).
    std::optional<int> columnCount;
    // S: the sum of the widths of columns 1 to C; starts at the whole number 0.
    double tableWidth = 0;
};

enum class WidthSum { Measure, CountOnly };

// Selects "A" + (first table row - 1) on the active sheet, then looks at up
// to 35 cells or up to `looks` cells, as a walk stepping right
// over each non-empty one would: the cells are read in one block, each
// counted column's width is read, and the active cell is left on the cell
// after the last non-empty one. Each step runs under `steps`: with
// StopAtFirst the first failure passes on; with SkipAndGoOn a failing step
// is left out and the scan goes on (a failed read costs one look, a failed
// width read that column's width, a failed final move leaves the active
// cell where it was), so the scan still ends with a result. The texts are
// converted when the walk needs their numbers.
HeaderScan scanHeader(ExcelSurface& excel, const HeaderScanParameters& parameters, commands::StepRunner& steps,
                      WidthSum sum = WidthSum::Measure);

}  // namespace cabledraw::excel
