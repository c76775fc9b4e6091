// A window's run opens another workbook through the same choice of office
// as the command line's: the one it held is saved and given back, and one
// that cannot be opened leaves the run on none. (Workbook files are the
// Linux build's.)

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/document_lock.h"
#include "session/session.h"
#include "support/fake_machine.h"

#ifdef CABLEDRAW_HAVE_XLSX
namespace cabledraw::session {
namespace {

namespace fs = std::filesystem;

class SessionOpenWorkbook : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("open-workbook-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        fs::create_directories(folder_);
        for (const char* name : {"first.xlsx", "second.xlsx"})
            fs::copy_file(fs::path(CABLEDRAW_SOURCE_DIR) / "samples/office/journal.xlsx", folder_ / name);
        std::ofstream(folder_ / "broken.xlsx") << "no zip";
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path folder_;
    testing::FakeMachine machine_;
    std::ostringstream out_;
    std::ostringstream err_;
};

TEST_F(SessionOpenWorkbook, TheNewWorkbookIsHeldAndTheOldOneGivenBack) {
    Session session(Options{}, machine_, out_, err_);
    EXPECT_FALSE(session.offersWorkbook());

    session.openWorkbook(folder_ / "first.xlsx");
    EXPECT_TRUE(session.offersWorkbook());
    EXPECT_EQ(session.workbookFile(), folder_ / "first.xlsx");
    EXPECT_THROW(platform::DocumentLock::acquire(folder_ / "first.xlsx", std::chrono::milliseconds(0)),
                 platform::OfficeInUseError);
    // The commands reach the new workbook.
    EXPECT_NO_THROW(session.attach("Excel.Application")->object("ActiveSheet"));

    session.openWorkbook(folder_ / "second.xlsx");
    EXPECT_NO_THROW(platform::DocumentLock::acquire(folder_ / "first.xlsx", std::chrono::milliseconds(0)));
    EXPECT_THROW(platform::DocumentLock::acquire(folder_ / "second.xlsx", std::chrono::milliseconds(0)),
                 platform::OfficeInUseError);
    // The same one again: the run's own hold is no other run's.
    EXPECT_NO_THROW(session.openWorkbook(folder_ / "second.xlsx"));
    EXPECT_EQ(session.finish(), 0);
    EXPECT_EQ(err_.str(), "");
}

TEST_F(SessionOpenWorkbook, OneThatCannotBeOpenedLeavesTheRunOnNone) {
    Options options;
    options.workbook = folder_ / "first.xlsx";
    Session session(std::move(options), machine_, out_, err_);

    EXPECT_THROW(session.openWorkbook(folder_ / "broken.xlsx"), SessionError);
    EXPECT_FALSE(session.offersWorkbook());
    EXPECT_FALSE(session.workbookFile());
    EXPECT_NO_THROW(platform::DocumentLock::acquire(folder_ / "first.xlsx", std::chrono::milliseconds(0)));
    EXPECT_ANY_THROW(session.attach("Excel.Application"));
    EXPECT_EQ(session.finish(), 0);
}

}  // namespace
}  // namespace cabledraw::session
#endif
