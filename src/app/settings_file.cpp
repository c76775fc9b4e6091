#include "app/settings_file.h"

#include <fstream>
#include <system_error>
#include <iterator>

#include "platform/utf8_path.h"

namespace cabledraw::app {

SettingsLines readSettingsFile(const std::filesystem::path& path, const platform::AnsiCodePage& codePage) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) throw SettingsFileError(platform::utf8FromPath(path) + " is a folder");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw SettingsFileError("cannot open " + platform::utf8FromPath(path));
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) throw SettingsFileError("cannot read " + platform::utf8FromPath(path));
    auto lines = SettingsLines::split(codePage.toUtf8(bytes));
    if (!lines) throw SettingsFileError(platform::utf8FromPath(path) + " has more than 30 lines");
    return std::move(*lines);
}

std::string encodeSettingsText(std::string_view text, const platform::AnsiCodePage& codePage) {
    auto bytes = codePage.fromUtf8(text);
    if (!bytes) throw SettingsFileError("the settings hold a character that the ANSI code page cannot hold");
    return std::move(*bytes);
}

}  // namespace cabledraw::app
