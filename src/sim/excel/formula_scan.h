#pragma once
// What the readers of a formula's text step over alike: the characters
// of its words, and its string literals and quoted sheet names.

#include <cstddef>
#include <string_view>

namespace cabledraw::sim::excel {

// A character of a name, a function or a reference: a letter, a digit,
// "_", ".", "$", or a byte of a character beyond ASCII.
bool isWordChar(char c);

// The end of the string literal ("...") or quoted sheet name ('...')
// opening at `at`, its quote doubled inside standing for itself; npos when
// it stays open.
std::size_t quotedEnd(std::string_view text, std::size_t at);

// Whether the function `name` (in capitals) is called at `at`: its name in
// any letter case, then "(".
bool callAt(std::string_view text, std::size_t at, std::string_view name);

}  // namespace cabledraw::sim::excel
