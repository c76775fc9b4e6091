// A run on a workbook file holds it for its whole length, across saves
// that replace the file. (Workbook files are the Linux build's.)

#include "session/office_choice.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "automation/dispatch.h"
#include "platform/office_lock.h"
#include "support/fake_machine.h"

#ifdef CABLEDRAW_HAVE_XLSX
namespace cabledraw::session {
namespace {

TEST(OfficeChoiceWorkbook, TheWorkbookStaysLockedAfterASaveReplacedIt) {
    const auto folder = std::filesystem::temp_directory_path() /
                        ("office-choice-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::filesystem::create_directories(folder);
    const auto file = folder / "journal.xlsx";
    std::filesystem::copy_file(std::filesystem::path(CABLEDRAW_SOURCE_DIR) / "samples/office/journal.xlsx", file,
                               std::filesystem::copy_options::overwrite_existing);
    testing::FakeMachine machine;
    Options options;
    options.workbook = file;
    OfficeChoice choice(options, machine);
    const auto excel = choice.applications().getActiveObject("Excel.Application");
    excel->object("Range", {automation::Variant(std::string("A200"))})
        ->put("Formula", automation::Variant(std::string("changed")));
    const auto before = std::filesystem::last_write_time(file);
    choice.saveWorkbook();
    EXPECT_NE(std::filesystem::last_write_time(file), before) << "saved";
    EXPECT_THROW(platform::OfficeLock::acquire(file, std::chrono::milliseconds(0)), platform::OfficeInUseError);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace cabledraw::session
#endif
