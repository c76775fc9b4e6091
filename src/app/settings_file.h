#pragma once
// Settings files on disk: bytes in the system's ANSI code page, converted
// at this boundary, so everything inside works on UTF-8 text.

#include <filesystem>
#include <string>
#include <string_view>

#include "app/settings_lines.h"
#include "errors/error.h"
#include "platform/ansi_code_page.h"

namespace cabledraw::app {

// A settings file that cannot be read, written or converted.
class SettingsFileError : public errors::Error {
public:
    SettingsFileError(errors::Kind kind, const std::string& what) : Error(kind, what) {}
    explicit SettingsFileError(const errors::Error& cause) : Error(cause) {}
};

// The bytes of the settings file (or the template of a new one) at `path`;
// fails with SettingsFileError when it is a folder, cannot be opened or
// read, or is far larger than any settings file.
std::string readSettingsBytes(const std::filesystem::path& path);

// The file at `path` as a line buffer; fails as readSettingsBytes() does,
// and when it has more than 30 lines.
SettingsLines readSettingsFile(const std::filesystem::path& path, const platform::AnsiCodePage& codePage);

// `text` in the ANSI code page; fails with SettingsFileError when a
// character of it has no place there, before anything is written.
std::string encodeSettingsText(std::string_view text, const platform::AnsiCodePage& codePage);

}  // namespace cabledraw::app
