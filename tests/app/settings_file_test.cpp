#include "app/settings_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/settings_text.h"
#include "support/file_bytes.h"

namespace cabledraw::app {
namespace {

namespace fs = std::filesystem;
using cabledraw::testing::readFile;

void writeBytes(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

fs::path scratchFile(const char* name) {
    return fs::temp_directory_path() /
           (std::string("cabledraw-settings-file-") + ::testing::UnitTest::GetInstance()->current_test_info()->name() +
            "-" + name);
}

TEST(SettingsFile, CyrillicRoundTripsByteForByteInWindows1251) {
    const platform::Windows1251 codePage;
    FormModel form;
    form.setText("Text2", "Кабельный журнал");
    form.setText("Text9", "ёЁ№");
    const auto path = scratchFile("default.nnn");
    writeBytes(path, encodeSettingsText(settingsText(form), codePage));

    const std::string bytes = readFile(path);
    EXPECT_NE(bytes.find("\r\n\xCA\xE0\xE1\xE5\xEB\xFC\xED\xFB\xE9 \xE6\xF3\xF0\xED\xE0\xEB\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("\r\n\xB8\xA8\xB9\r\n"), std::string::npos);
    // 15 letters of two UTF-8 bytes, "ёЁ" of two and "№" of three: one byte each.
    EXPECT_EQ(bytes.size(), settingsText(form).size() - 15 - 2 - 2);

    const auto lines = readSettingsFile(path, codePage);
    EXPECT_EQ(lines.count(), 29);
    EXPECT_EQ(lines.line(18), std::optional<std::string>("Кабельный журнал"));
    writeBytes(path, encodeSettingsText(settingsText(form), codePage));
    EXPECT_EQ(readFile(path), bytes);
    fs::remove(path);
}

// A file that is none, too long or far too large for settings is refused
// naming it, before any of it is taken as a setting.
TEST(SettingsFile, ReadFailures) {
    const platform::Windows1251 codePage;
    const auto folder = scratchFile("folder");
    fs::create_directories(folder);
    std::string lines;
    for (int i = 0; i < 31; ++i) lines += "\r\n";
    writeBytes(folder / "long.nnn", lines);
    writeBytes(folder / "large.nnn", std::string((1 << 20) + 1, 'x'));
    const struct {
        fs::path path;
        std::string message;
    } cases[] = {
        {folder / "missing.nnn", "cannot open " + (folder / "missing.nnn").string()},
        {folder, folder.string() + " is a folder"},
        {folder / "long.nnn", (folder / "long.nnn").string() + " has more than 30 lines"},
        {folder / "large.nnn", (folder / "large.nnn").string() + ": larger than 1 MB: refused"},
    };
    for (const auto& c : cases) {
        try {
            readSettingsFile(c.path, codePage);
            ADD_FAILURE() << "read " << c.path;
        } catch (const SettingsFileError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    fs::remove_all(folder);
}

TEST(SettingsFile, ACharacterOutsideTheCodePageFailsBeforeWriting) {
    FormModel form;
    form.setText("Text2", "café");
    EXPECT_THROW(encodeSettingsText(settingsText(form), platform::Windows1251()), SettingsFileError);
}

}  // namespace
}  // namespace cabledraw::app
