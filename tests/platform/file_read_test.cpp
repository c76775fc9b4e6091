#include "platform/file_read.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace cabledraw::platform {
namespace {

namespace fs = std::filesystem;
using errors::Kind;

fs::path scratch(const std::string& name) {
    return fs::temp_directory_path() /
           ("cabledraw-file-read-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
            "-" + name);
}

// The bound holds at its byte: a file of exactly `maxBytes` is read, one
// byte more is refused; what is no file is refused as such.
TEST(ReadFile, ReadsAFileWithinItsBoundAndRefusesWhatIsNone) {
    const fs::path folder = scratch("folder");
    fs::create_directories(folder);
    const std::string bytes(100000, 'x');  // more than one read's buffer
    std::ofstream(folder / "file", std::ios::binary) << bytes;
    EXPECT_EQ(readFile(folder / "file", bytes.size()), bytes);

    const struct {
        fs::path path;
        std::uintmax_t maxBytes;
        Kind kind;
        std::string message;
    } cases[] = {
        {folder / "file", bytes.size() - 1, Kind::TooLarge, ": larger than 0 MB: refused"},
        {folder / "missing", 1 << 20, Kind::Missing, ": no such file"},
        {folder, 1 << 20, Kind::NotAFile, ": is not a file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.string() + " within " + std::to_string(c.maxBytes));
        try {
            readFile(c.path, c.maxBytes);
            ADD_FAILURE() << "read";
        } catch (const FileReadError& e) {
            EXPECT_EQ(e.kind(), c.kind);
            EXPECT_EQ(std::string(e.what()), c.path.string() + c.message);
        }
    }
    fs::remove_all(folder);
}

}  // namespace
}  // namespace cabledraw::platform
