#pragma once
// What cairo refuses in a text: one byte that starts no character, a
// character cut short, an overlong form, a surrogate, a noncharacter (which
// XML allows, so journals and drawings may hold it) or a point past
// Unicode. For one of them cairo refuses the whole text and its context
// answers and draws nothing from then on, so whatever measures or shows a
// text takes each such character for the replacement character instead.

#include <cstddef>
#include <string>
#include <string_view>

namespace cabledraw::text {

// U+FFFD, what a refused character is measured and shown as.
inline constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

struct Character {
    char32_t point = 0;
    std::size_t length = 1;  // bytes; a refused byte that starts no character is one
    bool refused = false;
};

// The character at `at` (< text.size()), in UTF-8's shortest form.
Character characterAt(std::string_view text, std::size_t at);

// `text` with each character cairo refuses replaced by kReplacement.
std::string takenByCairo(std::string_view text);

}  // namespace cabledraw::text
