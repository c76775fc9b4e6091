#pragma once
// Texts inside the program are UTF-8; Windows speaks UTF-16. Malformed
// input becomes U+FFFD, as the system's conversion does.

#ifdef _WIN32

#include <string>
#include <string_view>

namespace cabledraw::platform {

std::wstring toUtf16(std::string_view utf8);
std::string toUtf8(std::wstring_view utf16);

}  // namespace cabledraw::platform

#endif
