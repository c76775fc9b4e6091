#pragma once
// Names compared without regard to the case of their ASCII letters, as
// Windows compares file names and clipboard formats and Visio its
// documents' and masters' names; other bytes compare as they are, whatever
// the C library's locale.

#include <string>
#include <string_view>

namespace cabledraw::platform {

constexpr char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

inline std::string asciiLowercase(std::string_view text) {
    std::string folded(text);
    for (char& c : folded) c = asciiLower(c);
    return folded;
}

inline bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (asciiLower(a[i]) != asciiLower(b[i])) return false;
    return true;
}

}  // namespace cabledraw::platform
