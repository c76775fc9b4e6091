#pragma once
// Paths to and from the program's UTF-8 texts. A path made from a plain
// std::string, and its .string(), use the ANSI code page on Windows, where
// a folder such as "C:\Users\Иван" then cannot be named; these convert as
// UTF-8 on every system.

#include <filesystem>
#include <string>
#include <string_view>

namespace cabledraw::platform {

std::filesystem::path pathFromUtf8(std::string_view utf8);
std::string utf8FromPath(const std::filesystem::path& path);

}  // namespace cabledraw::platform
