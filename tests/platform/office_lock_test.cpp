#include "platform/office_lock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>

#include "support/file_bytes.h"

namespace cabledraw::platform {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

fs::path scratch(const std::string& name) {
    return fs::temp_directory_path() /
           ("cabledraw-office-lock-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
            "-" + name);
}

TEST(OfficeLock, ASecondLockOnAFolderOrFileWaitsThenFailsUntilTheFirstIsGone) {
    const fs::path folder = scratch("office");
    const fs::path file = scratch("journal.xlsx");
    fs::create_directories(folder);
    std::ofstream(file, std::ios::binary) << "PK bytes";
    const auto before = fs::last_write_time(file);
    for (const fs::path& office : {folder, file}) {
        std::optional<OfficeLock> first = OfficeLock::acquire(office);
        [[maybe_unused]] const auto start = std::chrono::steady_clock::now();
        try {
            (void)OfficeLock::acquire(office, milliseconds(300));
            FAIL() << "locked twice: " << office;
        } catch (const OfficeInUseError& e) {
            EXPECT_EQ(std::string(e.what()), "the office " + office.string() + " is in use by another cabledraw run");
        }
#ifndef _WIN32  // a second lock in the same process is refused at once there
        EXPECT_GE(std::chrono::steady_clock::now() - start, milliseconds(300));
#endif
        first.reset();
        EXPECT_NO_THROW((void)OfficeLock::acquire(office, milliseconds(0))) << office;
    }
    EXPECT_EQ(cabledraw::testing::readFile(file), "PK bytes");
    EXPECT_EQ(fs::last_write_time(file), before);
    fs::remove_all(folder);
    fs::remove(file);
}

TEST(OfficeLock, AMissingOfficeIsAnErrorOfItsOwn) {
    EXPECT_THROW((void)OfficeLock::acquire(scratch("missing")), OfficeLockError);
}

}  // namespace
}  // namespace cabledraw::platform
