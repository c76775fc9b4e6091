#include "xlsx/xlsx_fixture.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <unistd.h>

namespace cabledraw::sim::xlsx::testing {

namespace {

const std::filesystem::path kTests = std::filesystem::path(CABLEDRAW_SOURCE_DIR) / "tests";

std::string run(const std::string& command) {
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    char buffer[4096];
    while (size_t got = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, got);
    EXPECT_EQ(pclose(pipe), 0) << command << "\n" << out;
    return out;
}

}  // namespace

std::filesystem::path fixturePath(const std::string& name) { return kTests / "xlsx" / "fixtures" / name; }

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string fixture(const std::string& name) { return readFile(fixturePath(name)); }

std::filesystem::path scratchFile(const std::string& name) {
    static int count = 0;
    const auto folder = std::filesystem::temp_directory_path() /
                        ("xlsx-test-" + std::to_string(::getpid()) + "-" + std::to_string(++count));
    std::filesystem::create_directories(folder);
    return folder / name;
}

void writeFile(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

std::string readBackByOpenpyxl(const std::filesystem::path& file) {
    return run("/usr/bin/python3 " + (kTests / "xlsx" / "read_back.py").string() + " '" + file.string() + "'");
}

std::string zipEntries(const std::filesystem::path& file) {
    return run("/usr/bin/python3 " + (kTests / "package" / "zip_entries.py").string() + " '" + file.string() + "'");
}

}  // namespace cabledraw::sim::xlsx::testing
