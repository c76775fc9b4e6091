#pragma once
// The program's texts are UTF-8; code points from elsewhere (a code page, an
// escape in a file) join them here.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace cabledraw::platform {

// Appends `code` to `out` in UTF-8.
void appendUtf8(std::string& out, char32_t code);

struct Utf8Character {
    char32_t code = 0;
    std::size_t length = 1;  // bytes
};

// The character that starts at `at` (< text.size()), a surrogate too
// (D800 to DFFF, which UTF-8 may not hold); nothing when none does: a byte
// that starts no character, a character cut short, an overlong form or a
// code point past U+10FFFF.
std::optional<Utf8Character> utf8CharacterAt(std::string_view text, std::size_t at);

// Where `text` stops being UTF-8 (a byte that starts no character, a
// character cut short, an overlong form, a surrogate or a code point past
// U+10FFFF); its size when it all is.
std::size_t invalidUtf8At(std::string_view text);

}  // namespace cabledraw::platform
