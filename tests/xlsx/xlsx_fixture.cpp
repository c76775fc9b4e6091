#include "xlsx/xlsx_fixture.h"

#include <fstream>

#include <unistd.h>

#include "support/shell_command.h"

namespace cabledraw::sim::xlsx::testing {

namespace {

using cabledraw::testing::outputOf;

const std::filesystem::path kTests = std::filesystem::path(CABLEDRAW_SOURCE_DIR) / "tests";

}  // namespace

std::filesystem::path fixturePath(const std::string& name) { return kTests / "xlsx" / "fixtures" / name; }

std::string fixture(const std::string& name) { return readFile(fixturePath(name)); }

std::filesystem::path scratchFile(const std::string& name) {
    static int count = 0;
    const auto folder = std::filesystem::temp_directory_path() /
                        ("xlsx-test-" + std::to_string(::getpid()) + "-" + std::to_string(++count));
    // A process of the same number may have left it, with files in it.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder / name;
}

void writeFile(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

std::string readBackByOpenpyxl(const std::filesystem::path& file) {
    return outputOf("/usr/bin/python3 " + (kTests / "xlsx" / "read_back.py").string() + " '" + file.string() + "'");
}

std::string zipEntries(const std::filesystem::path& file) {
    return outputOf("/usr/bin/python3 " + (kTests / "package" / "zip_entries.py").string() + " '" +
                    file.string() + "'");
}

}  // namespace cabledraw::sim::xlsx::testing
