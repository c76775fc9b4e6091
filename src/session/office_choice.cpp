#include "session/office_choice.h"

#include <exception>
#include <filesystem>

#include "platform/file_commit.h"
#include "platform/utf8_path.h"
#include "session/session_error.h"
#include "sim/json/office_folder.h"
#include "sim/office.h"
#ifdef CABLEDRAW_HAVE_XLSX
#include "sim/xlsx/workbook_file.h"
#endif
#ifdef CABLEDRAW_HAVE_VSDX
#include "sim/vsdx/drawing_files.h"
#endif
#ifdef CABLEDRAW_HAVE_FORMULA_ENGINE
#include "sim/excel/engine/ixion_engine.h"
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

// A workbook another program has open for changes is not opened: one of
// the two saves would lose the other's work.
std::optional<platform::DocumentLock> lockDocument(const std::optional<std::filesystem::path>& document) {
    if (!document || !std::filesystem::exists(*document)) return std::nullopt;
    // Found now, before a command has run on what could not be saved.
    if (!platform::folderWritable(*document))
        throw SessionError(platform::utf8FromPath(*document) + ": its folder is read-only: the workbook could not be saved there");
    try {
        return platform::DocumentLock::acquire(*document);
    } catch (const std::exception& e) {
        throw SessionError(e.what());
    }
}

std::unique_ptr<sim::Office> openSimulated(const Options& options) {
    if (!options.office) return sim::Office::none();
    try {
        return sim::json::openOfficeFolder(*options.office, !options.workbook);
    } catch (const std::exception& e) {
        throw SessionError(e.what());
    }
}

bool usesDrawingFiles(const Options& options) { return options.drawing || options.stencil || options.workbook; }

// The simulated Visio over drawing files: the stencil, and the drawing to
// work on in insert and update mode. Nothing is opened when a file is bad.
DrawingFilesOwner openDrawingFiles(const Options& options, sim::Office& office, platform::MachineServices& machine) {
    if (!usesDrawingFiles(options)) return nullptr;
#ifdef CABLEDRAW_HAVE_VSDX
    sim::vsdx::DrawingFileOptions files;
    files.drawing = options.drawing;
    files.stencil = options.stencil;
    files.workbook = options.workbook;
    files.programFolder = platform::pathFromUtf8(machine.programFolder());
    // The start-up load and the actions may still change the mode, so the
    // drawing file is opened whenever it is there.
    files.openDrawing = true;
    try {
        return DrawingFilesOwner(new sim::vsdx::DrawingFiles(office.runVisio(), std::move(files)));
    } catch (const std::exception& e) {
        throw SessionError(e.what());
    }
#else
    (void)office;
    (void)machine;
    if (options.workbook && !options.drawing && !options.stencil) return nullptr;
    throw SessionError("--drawing and --stencil: this build opens no drawing files");
#endif
}

}  // namespace

void DrawingFilesDelete::operator()(sim::vsdx::DrawingFiles* files) const {
#ifdef CABLEDRAW_HAVE_VSDX
    delete files;
#else
    (void)files;  // never made: this build opens no drawing files
#endif
}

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
    bool changed() const { return file_->changed(); }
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
    bool changed() const { return false; }
    bool save() { return false; }
};
#endif

// The simulated office stands in for the machine's applications when it is
// given, when the run works on files, and where the machine has none of its
// own.
OfficeChoice::OfficeChoice(const Options& options, platform::MachineServices& machine)
    : lock_(lockOffice(options.office)),
      workbookLock_(lockDocument(options.workbook)),
      workbook_(options.workbook ? std::make_unique<WorkbookFile>(*options.workbook) : nullptr),
      simulated_(openSimulated(options)) {
#ifdef CABLEDRAW_HAVE_FORMULA_ENGINE
    simulated_->useFormulaEngine(sim::excel::engine::makeIxionEngine());
#endif
    if (workbook_) simulated_->runExcelWith(workbook_->workbook());
    drawingFiles_ = openDrawingFiles(options, *simulated_, machine);
    automation::ApplicationSource* running = machine.runningApplications();
    const bool simulated = options.office || options.workbook || drawingFiles_ || !running;
    applications_ = simulated ? simulated_.get() : running;
    clipboard_ = simulated ? &simulated_->clipboard() : machine.clipboardText();
    offersWorkbook_ = options.office || options.workbook || !simulated;
}

OfficeChoice::~OfficeChoice() = default;

bool OfficeChoice::workbookChanged() const { return workbook_ && workbook_->changed(); }

void OfficeChoice::saveWorkbook() {
    if (workbook_) workbook_->save();
}

void OfficeChoice::saveState() { simulated_->save(); }

std::vector<std::filesystem::path> OfficeChoice::saveDrawings() {
#ifdef CABLEDRAW_HAVE_VSDX
    if (drawingFiles_) return drawingFiles_->save();
#endif
    return {};
}

}  // namespace cabledraw::session
