#pragma once
// An array formula that sums an expression over ranges of one shape, as
// the grouping's `SUM(IF(cab!$D$4:$D$120=B$1,...))` does, written as the
// sum of that expression for each cell of the ranges: what an engine that
// evaluates ranges only as whole arguments can calculate.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace cabledraw::sim::excel {

// `text` in A1 notation without "=": "SUM(IF(A1:A3=1,B1:B3,0))" gives
// "SUM(IF($A$1=1,$B$1,0),IF($A$2=1,$B$2,0),IF($A$3=1,$B$3,0))". Nothing
// when the text is no SUM of one such expression, its ranges differ in
// shape, or the result would be longer than `maxLength`.
std::optional<std::string> sumOverCells(std::string_view text, std::size_t maxLength);

}  // namespace cabledraw::sim::excel
