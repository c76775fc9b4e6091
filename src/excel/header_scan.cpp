#include "excel/header_scan.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "automation/sheet_limits.h"

namespace cabledraw::excel {

namespace {

// The name every step of the scan is reported by.
constexpr std::string_view kStep = "подсчёт столбцов таблицы";

}  // namespace

// The walk along the header row reads the active cell at each look and
// steps right over a non-empty one. Here the cells the remaining looks can
// reach are read at once and the walk's one lasting move, to the cell
// after the last non-empty one, is made at the end. A read that fails
// costs the look it stands for, as that look's own read would have: the
// next look reads again from the same cell.
HeaderScan scanHeader(ExcelSurface& excel, const HeaderScanParameters& parameters, commands::StepRunner& steps, WidthSum sum) {
    const platform::NumberText& firstRow = parameters.firstTableRow;
    steps.run(kStep, [&] { excel.selectRange("A" + firstRow.locale().format(firstRow.number() - 1)); });

    const int looks =
        steps.value(kStep, [&]() -> int { return parameters.lookFar ? 35 : parameters.looks.int16(); }).value_or(0);

    HeaderScan scan;
    int stepsRight = 0;
    for (int look = 1; look <= looks;) {
        const int count = std::min(looks - look + 1, automation::kSheetColumns - stepsRight);
        if (count <= 0) break;
        const auto texts = steps.value(kStep, [&] { return excel.formulasRightOfActiveCell(stepsRight, count); });
        if (!texts) {
            ++look;
            continue;
        }
        for (const std::string& header : *texts) {
            if (header.empty()) {
                // An empty header cell stays active; the remaining looks change nothing.
                look = looks + 1;
                break;
            }
            if (sum == WidthSum::Measure) steps.run(kStep, [&] { scan.tableWidth += excel.columnWidth(look); });
            ++stepsRight;
            scan.columnCount = look;
            ++look;
        }
    }
    if (stepsRight > 0) steps.run(kStep, [&] { excel.selectFromActiveCell(0, stepsRight); });
    return scan;
}

}  // namespace cabledraw::excel
