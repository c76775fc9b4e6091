// A run on a workbook file holds it for its whole length, across saves
// that replace the file. (Workbook files are the Linux build's.)

#include "session/office_choice.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "automation/dispatch.h"
#include "platform/ansi_code_page.h"
#include "platform/office_lock.h"

#ifdef CABLEDRAW_HAVE_XLSX
namespace cabledraw::session {
namespace {

class NoMachine final : public platform::MachineServices {
public:
    automation::ApplicationSource* runningApplications() override { return nullptr; }
    const platform::NumberLocale& numberLocale() const override { return locale_; }
    const platform::AnsiCodePage& ansiCodePage() const override { return codePage_; }
    std::string programFolder() const override { return "."; }
    platform::ClipboardText* clipboardText() override { return nullptr; }
    std::string localeName() const override { return "ru-RU"; }
    std::string codePageName() const override { return "1251"; }

private:
    platform::NumberLocale locale_{','};
    platform::Windows1251 codePage_;
};

TEST(OfficeChoiceWorkbook, TheWorkbookStaysLockedAfterASaveReplacedIt) {
    const auto folder = std::filesystem::temp_directory_path() /
                        ("office-choice-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::filesystem::create_directories(folder);
    const auto file = folder / "journal.xlsx";
    std::filesystem::copy_file(std::filesystem::path(CABLEDRAW_SOURCE_DIR) / "samples/office/journal.xlsx", file,
                               std::filesystem::copy_options::overwrite_existing);
    NoMachine machine;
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
