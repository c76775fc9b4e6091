#include "excel/width_fitting.h"

#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "automation/automation_error.h"

namespace cabledraw::excel {

namespace {

constexpr int kEntries = kFittedColumnEntries;
constexpr std::int32_t kDivisionByZero = 11;
// The name every step of the fitting is reported by.
constexpr std::string_view kStep = "подбор ширины столбцов";

// floor(100 * x): widths are compared and split in whole hundredths.
double hundredths(double width) { return std::floor(100 * width); }

}  // namespace

void fitWidths(ExcelSurface& excel, const WidthFittingParameters& parameters, commands::StepRunner& steps,
               const HeaderScan& scan) {
    const std::optional<double> target = steps.value(kStep, [&] { return parameters.targetWidth.number(); });
    if (!target || hundredths(*target) == hundredths(scan.tableWidth)) return;

    // All five entries are converted; one that cannot be and is skipped counts as 0.
    std::array<int, kEntries> entries{};
    int used = 0;
    for (int i = 0; i < kEntries; ++i) {
        entries[i] = steps.value(kStep, [&]() -> int { return parameters.columnEntries[i].int16(); }).value_or(0);
        if (entries[i] != 0) ++used;
    }

    const double excess = (hundredths(scan.tableWidth) - hundredths(*target)) / 100;
    std::array<double, kEntries> shares{};
    steps.run(kStep, [&] {
        if (used == 1) {
            shares[0] = excess;
            return;
        }
        if (used == 0) throw automation::AutomationError(kDivisionByZero, "cabledraw", "Division by zero");
        const double share = std::floor(excess / used);
        for (int i = 0; i < used - 1; ++i) shares[i] = share;
        shares[used - 1] = excess - (used - 1) * share;
    });

    const int count = scan.columnCount.value_or(0);
    std::array<int, kEntries> columns{};
    for (int i = 0; i < kEntries; ++i) columns[i] = entries[i] < 0 ? entries[i] + count + 1 : entries[i];

    for (int i = 0; i < used; ++i)
        steps.run(kStep, [&] { excel.setColumnWidth(columns[i], excel.columnWidth(columns[i]) - shares[i]); });
}

}  // namespace cabledraw::excel
