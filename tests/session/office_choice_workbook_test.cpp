// A run on a workbook file holds it for its whole length, across saves
// that replace the file. (Workbook files are the Linux build's.)

#include "session/office_choice.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "automation/dispatch.h"
#include "platform/document_lock.h"
#include "support/fake_machine.h"

#ifdef CABLEDRAW_HAVE_XLSX
namespace cabledraw::session {
namespace {

TEST(OfficeChoiceWorkbook, TheWorkbookStaysHeldAcrossTheSavesThatReplaceIt) {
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
    // Another run trying all along, as one waiting for the workbook does.
    std::atomic<bool> saving{true};
    std::atomic<int> taken{0}, refused{0};
    std::thread other([&] {
        while (saving) {
            try {
                platform::DocumentLock::acquire(file, std::chrono::milliseconds(0));
                ++taken;
            } catch (const platform::OfficeInUseError&) {
                ++refused;
            }
        }
    });
    for (int save = 1; save <= 5; ++save) {
        excel->object("Range", {automation::Variant(std::string("A200"))})
            ->put("Formula", automation::Variant("changed " + std::to_string(save)));
        const auto before = std::filesystem::last_write_time(file);
        choice.saveWorkbook();
        EXPECT_NE(std::filesystem::last_write_time(file), before) << "save " << save;
    }
    saving = false;
    other.join();
    EXPECT_EQ(taken, 0) << "the workbook was free between opening and the end";
    EXPECT_GT(refused, 0);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace cabledraw::session
#endif
