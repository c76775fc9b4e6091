#include "app/settings_file.h"

#include <cstdint>
#include <system_error>

#include "platform/file_read.h"
#include "platform/utf8_path.h"

namespace cabledraw::app {

namespace {

// Thirty short lines: a file far larger is no settings file, and is refused
// before it is read.
constexpr std::uintmax_t kMaxSettingsBytes = std::uintmax_t{1} << 20;

}  // namespace

std::string readSettingsBytes(const std::filesystem::path& path) {
    const std::string name = platform::utf8FromPath(path);
    try {
        return platform::readFile(path, kMaxSettingsBytes);
    } catch (const platform::FileReadError& e) {
        std::error_code error;
        if (e.kind() == errors::Kind::NotAFile && std::filesystem::is_directory(path, error))
            throw SettingsFileError(e.kind(), name + " is a folder");
        if (e.kind() == errors::Kind::TooLarge) throw SettingsFileError(e);
        throw SettingsFileError(e.kind(), "cannot open " + name);
    }
}

SettingsLines readSettingsFile(const std::filesystem::path& path, const platform::AnsiCodePage& codePage) {
    auto lines = SettingsLines::split(codePage.toUtf8(readSettingsBytes(path)));
    if (!lines) throw SettingsFileError(errors::Kind::BadFile, platform::utf8FromPath(path) + " has more than 30 lines");
    return std::move(*lines);
}

std::string encodeSettingsText(std::string_view text, const platform::AnsiCodePage& codePage) {
    auto bytes = codePage.fromUtf8(text);
    if (!bytes) throw SettingsFileError(errors::Kind::Settings, "the settings hold a character that the ANSI code page cannot hold");
    return std::move(*bytes);
}

}  // namespace cabledraw::app
