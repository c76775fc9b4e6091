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

    // The cells `text` (A1 notation, without "=") reads in sheet `sheet`,
    // as sheet index and block; nothing when it is not of the form summed
    // here or names a sheet the workbook lacks.
    std::optional<std::vector<std::pair<size_t, Block>>> references(std::string_view text, size_t sheet) const;
    // Its shown value in `cell`, the cells it sums taken from `budget`;
    // nothing when it is not of that form or sums more than is left.
    std::optional<std::string> sum(std::string_view text, size_t sheet, Cell cell, long long& budget);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace cabledraw::sim::excel::engine
