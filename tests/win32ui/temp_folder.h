#pragma once
// A fresh folder under the system's temporary folder, removed at the end.

#include <filesystem>
#include <fstream>
#include <string>

#include <windows.h>

#include "support/file_bytes.h"
#include "win32/com/utf16.h"

namespace cabledraw::win32::testing {

class TempFolder {
public:
    TempFolder() {
        static int serial = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("cabledraw-ui-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++serial));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // The folder as the program's texts name it (UTF-8, backslashes).
    std::string text() const { return toUtf8(path_.wstring()); }

    void write(const std::string& name, const std::string& bytes) const {
        std::ofstream(path_ / name, std::ios::binary) << bytes;
    }
    std::string read(const std::string& name) const { return cabledraw::testing::readFile(path_ / name); }
    bool has(const std::string& name) const { return std::filesystem::exists(path_ / name); }

private:
    std::filesystem::path path_;
};

}  // namespace cabledraw::win32::testing
