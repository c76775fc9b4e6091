#pragma once
// A file's bytes as they are on disk: no line-ending translation, and ""
// for a file that cannot be opened, so a test compares rather than crashes.

#include <filesystem>
#include <string>

namespace cabledraw::testing {

std::string readFile(const std::filesystem::path& file);

}  // namespace cabledraw::testing
