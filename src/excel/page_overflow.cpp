#include "excel/page_overflow.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "excel/row_heights.h"

namespace cabledraw::excel {

namespace {

// Far wider than the rounding of any sum of a page's heights, far narrower
// than any height a row can be given.
constexpr double kNearLimit = 1e-6;
// Rows whose heights are read at a time when a page is summed one by one.
constexpr std::int32_t kOneByOneBlock = 64;

}  // namespace

RowsOver PageOverflow::firstRowOver(std::int32_t start, double limit, std::int32_t expectedRows) {
    struct TooNear {};
    try {
        // The totals asked for, by the row they run to: those of the two
        // rows the search ends between give the page's heights.
        std::map<std::int32_t, double> totals{{start - 1, 0.0}};
        auto isOver = [&](std::int32_t row) {
            const double total = excel_.rowsHeight(start, row);
            if (std::fabs(total - limit) <= kNearLimit) throw TooNear{};
            totals[row] = total;
            return total > limit;
        };
        // `fits` is the last row known to fit (start - 1: none yet),
        // `overflows` the first known to overflow (0: none yet); the answer
        // lies after the one, at the other.
        std::int32_t fits = start - 1;
        std::int32_t overflows = 0;
        const std::int32_t guess = std::clamp(start + std::max(expectedRows, 1) - 1, start, lastRow_);
        if (isOver(guess)) {
            overflows = guess;
            for (std::int32_t step = 1; overflows - step >= start; step *= 2) {
                if (!isOver(overflows - step)) {
                    fits = overflows - step;
                    break;
                }
                overflows -= step;
            }
        } else {
            fits = guess;
            for (std::int32_t step = 1; overflows == 0; step *= 2) {
                if (fits == lastRow_) return {std::nullopt, totals.at(fits), 0};
                const std::int32_t row = std::min(fits + step, lastRow_);
                if (isOver(row)) overflows = row;
                else fits = row;
            }
        }
        while (overflows - fits > 1) {
            const std::int32_t middle = fits + (overflows - fits) / 2;
            if (isOver(middle)) overflows = middle;
            else fits = middle;
        }
        return {overflows, totals.at(fits), totals.at(overflows) - totals.at(fits)};
    } catch (const TooNear&) {
        return sumOneByOne(start, limit);
    }
}

RowsOver PageOverflow::sumOneByOne(std::int32_t start, double limit) {
    double sum = 0;
    for (std::int32_t first = start; first <= lastRow_; first += kOneByOneBlock) {
        const std::int32_t last = std::min(lastRow_, first + kOneByOneBlock - 1);
        std::int32_t row = first;
        for (const double height : readRowHeights(excel_, first, last)) {
            if (sum + height > limit) return {row, sum, height};
            sum += height;
            ++row;
        }
    }
    return {std::nullopt, sum, 0};
}

}  // namespace cabledraw::excel
