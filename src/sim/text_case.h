#pragma once
// Comparison without regard to letter case, as the applications compare
// member and argument names and Excel compares sheet names: Latin and
// Cyrillic letters in UTF-8.

#include <string>
#include <string_view>

namespace cabledraw::sim {

std::string foldCase(std::string_view text);
bool equalsIgnoringCase(std::string_view a, std::string_view b);

}  // namespace cabledraw::sim
