#pragma once
// COUNTIF and SUMIF written as sums of IF over their range's cells: the
// form in which an engine without them (Debian 12's libixion) calculates
// them. Each criterion compares as "=" or the operator it starts with;
// one with wildcards is left as it is.

#include <cstddef>
#include <string>
#include <string_view>

namespace cabledraw::sim::excel {

// `text` in A1 notation without "=": "COUNTIF(A1:A2,\">1\")" gives
// "SUM(IF($A$1>1,1,0),IF($A$2>1,1,0))". A text whose result would be
// longer than `maxLength`, and every call that cannot be written so,
// stays as it is.
std::string conditionalSumsAsIfs(std::string_view text, std::size_t maxLength);

}  // namespace cabledraw::sim::excel
