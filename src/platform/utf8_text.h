#pragma once
// The program's texts are UTF-8; code points from elsewhere (a code page, an
// escape in a file) join them here.

#include <string>

namespace cabledraw::platform {

// Appends `code` to `out` in UTF-8.
void appendUtf8(std::string& out, char32_t code);

}  // namespace cabledraw::platform
