#pragma once
// One-cell array formulas that sum an expression over the cells of ranges
// of one shape, as the grouping writes them:
// SUM(IF(cab!$D$4:$D$120=B$1,IF(...,cab!$I$4:$I$120,0),0)). Debian 12's
// libixion evaluates no range inside such an expression, so they are
// worked out here, element by element, with Excel's rules: IF, the six
// comparisons (texts without regard to case), + - * /, numbers, texts,
// cells and ranges.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sim/excel/cell_address.h"

namespace cabledraw::sim::excel {
struct Workbook;
}

namespace cabledraw::sim::excel::engine {

class ArraySums {
public:
    // What a cell shows, by sheet index; nothing for an empty cell.
    using Shown = std::function<std::optional<std::string>(size_t sheet, Cell cell)>;
    ArraySums(const Workbook& workbook, Shown shown);
    ~ArraySums();

    // Whether `text`, a formula as its cell holds it ("=...", in A1 or
    // R1C1 notation), is of the form summed here when `cell` of sheet
    // `sheet` reads it.
    bool sums(std::string_view text, size_t sheet, Cell cell);
    // Its shown value in `cell`, the cells it sums taken from `budget`;
    // nothing when it is not of that form or sums more than is left. A
    // text in R1C1 notation, the same in every cell of a summary, is
    // parsed once and read from each cell by moving its relative
    // references.
    std::optional<std::string> sum(std::string_view text, size_t sheet, Cell cell, long long& budget);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace cabledraw::sim::excel::engine
