#include "session/office_choice.h"

#include <exception>
#include <filesystem>

#include "platform/utf8_path.h"
#include "session/session_error.h"
#include "sim/office.h"
#ifdef CABLEDRAW_HAVE_XLSX
#include "sim/xlsx/workbook_file.h"
#endif

namespace cabledraw::session {

namespace {

// The run holds its office to its end: a second run waits a little for it,
// then stops before reading anything.
std::optional<platform::OfficeLock> lockOffice(const std::optional<std::filesystem::path>& office) {
    // A missing folder or file is the office's own error to tell.
    if (!office || !std::filesystem::exists(*office)) return std::nullopt;
    try {
        return platform::OfficeLock::acquire(*office);
    } catch (const std::exception& e) {
        throw SessionError(e.what());
    }
}

std::unique_ptr<sim::Office> openSimulated(const Options& options) {
    if (!options.office) return sim::Office::none();
    try {
        return sim::Office::open(*options.office, !options.workbook);
    } catch (const std::exception& e) {
        throw SessionError(e.what());
    }
}

}  // namespace

#ifdef CABLEDRAW_HAVE_XLSX
class OfficeChoice::WorkbookFile {
public:
    explicit WorkbookFile(const std::filesystem::path& path) {
        try {
            file_ = sim::xlsx::WorkbookFile::open(path);
        } catch (const std::exception& e) {
            throw SessionError(e.what());
        }
        // Found now, before a command has run on what could not be saved.
        namespace fs = std::filesystem;
        constexpr auto anyWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
        if ((fs::status(path).permissions() & anyWrite) == fs::perms::none)
            throw SessionError(platform::utf8FromPath(path) + ": the workbook is read-only");
    }

    std::shared_ptr<sim::excel::Workbook> workbook() const { return file_->workbook(); }
    bool save() { return file_->save(); }

private:
    std::unique_ptr<sim::xlsx::WorkbookFile> file_;
};
#else
// The Windows program's own Excel opens workbooks itself.
class OfficeChoice::WorkbookFile {
public:
    explicit WorkbookFile(const std::filesystem::path&) {
        throw SessionError("--workbook: this build opens no workbook files");
    }
    std::shared_ptr<sim::excel::Workbook> workbook() const { return nullptr; }
    bool save() { return false; }
};
#endif

// The simulated office stands in for the machine's applications when it is
// given, and where the machine has none of its own.
OfficeChoice::OfficeChoice(const Options& options, platform::MachineServices& machine)
    : lock_(lockOffice(options.office)),
      workbookPath_(options.workbook),
      workbookLock_(lockOffice(options.workbook)),
      workbook_(options.workbook ? std::make_unique<WorkbookFile>(*options.workbook) : nullptr),
      simulated_(openSimulated(options)) {
    if (workbook_) simulated_->runExcelWith(workbook_->workbook());
    automation::ApplicationSource* running = machine.runningApplications();
    const bool simulated = options.office || options.workbook || !running;
    applications_ = simulated ? simulated_.get() : running;
    clipboard_ = simulated ? &simulated_->clipboard() : machine.clipboardText();
}

OfficeChoice::~OfficeChoice() = default;

void OfficeChoice::saveWorkbook() {
    // The saved file is a new one renamed over the old: the lock, held on
    // the old one, is taken again on it.
    if (workbook_ && workbook_->save()) workbookLock_ = platform::OfficeLock::acquire(*workbookPath_);
}

void OfficeChoice::save() {
    saveWorkbook();
    simulated_->save();
}

}  // namespace cabledraw::session
