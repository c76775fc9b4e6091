#include "session/office_choice.h"

#include <filesystem>

#include "errors/error.h"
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

// A failure the user's files or the machine caused is the run's, told as it
// cannot start; a fault of the program passes on.
template <class Open>
auto failingAsSession(Open&& open) -> decltype(open()) {
    try {
        return open();
    } catch (const errors::Error& e) {
        throw SessionError(e);
    }
}

// The run holds its office to its end: a second run waits a little for it,
// then stops before reading anything.
std::optional<platform::OfficeLock> lockOffice(const std::optional<std::filesystem::path>& office) {
    // A missing folder or file is the office's own error to tell.
    if (!office || !std::filesystem::exists(*office)) return std::nullopt;
    return failingAsSession([&] { return platform::OfficeLock::acquire(*office); });
}

// A workbook another program has open for changes, or that could not be
// saved, is not opened: found now, before a command has run on it.
WorkbookFileOwner openWorkbook(const std::optional<std::filesystem::path>& workbook) {
    if (!workbook) return nullptr;
#ifdef CABLEDRAW_HAVE_XLSX
    return failingAsSession([&] { return WorkbookFileOwner(sim::xlsx::WorkbookFile::open(*workbook).release()); });
#else
    // The Windows program's own Excel opens workbooks itself.
    throw SessionError("--workbook: this build opens no workbook files");
#endif
}

std::unique_ptr<sim::Office> openSimulated(const Options& options) {
    if (!options.office) return sim::json::officeWithoutFolder();
    return failingAsSession([&] { return sim::json::openOfficeFolder(*options.office, !options.workbook); });
}

bool usesDrawingFiles(const Options& options) { return options.drawing || options.stencil || options.workbook; }

// The simulated Visio over drawing files: the stencil, and the drawing file
// held for the run, read only when the draw command works on it. Nothing
// is opened when a file is bad.
DrawingFilesOwner openDrawingFiles(const Options& options, sim::Office& office, platform::MachineServices& machine) {
    if (!usesDrawingFiles(options)) return nullptr;
#ifdef CABLEDRAW_HAVE_VSDX
    sim::vsdx::DrawingFileOptions files;
    files.drawing = options.drawing;
    files.stencil = options.stencil;
    files.workbook = options.workbook;
    files.programFolder = platform::pathFromUtf8(machine.programFolder());
    sim::SimVisio& visio = office.runVisio();
    return failingAsSession([&] { return DrawingFilesOwner(new sim::vsdx::DrawingFiles(visio, std::move(files))); });
#else
    (void)office;
    (void)machine;
    if (options.workbook && !options.drawing && !options.stencil) return nullptr;
    throw SessionError("--drawing and --stencil: this build opens no drawing files");
#endif
}

}  // namespace

void WorkbookFileDelete::operator()(sim::xlsx::WorkbookFile* file) const {
#ifdef CABLEDRAW_HAVE_XLSX
    delete file;
#else
    (void)file;  // never made: this build opens no workbook files
#endif
}

void DrawingFilesDelete::operator()(sim::vsdx::DrawingFiles* files) const {
#ifdef CABLEDRAW_HAVE_VSDX
    delete files;
#else
    (void)files;  // never made: this build opens no drawing files
#endif
}

// The simulated office stands in for the machine's applications when it is
// given, when the run works on files, and where the machine has none of its
// own.
OfficeChoice::OfficeChoice(const Options& options, platform::MachineServices& machine)
    : lock_(lockOffice(options.office)), workbook_(openWorkbook(options.workbook)), simulated_(openSimulated(options)) {
#ifdef CABLEDRAW_HAVE_FORMULA_ENGINE
    simulated_->useFormulaEngine(sim::excel::engine::makeIxionEngine());
#endif
#ifdef CABLEDRAW_HAVE_XLSX
    if (workbook_) simulated_->runExcelWith(workbook_->workbook());
#endif
    drawingFiles_ = openDrawingFiles(options, *simulated_, machine);
    automation::ApplicationSource* running = machine.runningApplications();
    const bool simulated = options.office || options.workbook || drawingFiles_ || !running;
    applications_ = simulated ? simulated_.get() : running;
    clipboard_ = simulated ? &simulated_->clipboard() : machine.clipboardText();
    offersWorkbook_ = options.office || options.workbook || !simulated;
}

OfficeChoice::~OfficeChoice() = default;

void OfficeChoice::openDrawing() {
#ifdef CABLEDRAW_HAVE_VSDX
    if (drawingFiles_) failingAsSession([&] { drawingFiles_->openDrawing(); });
#endif
}

bool OfficeChoice::workbookChanged() const {
#ifdef CABLEDRAW_HAVE_XLSX
    return workbook_ && workbook_->changed();
#else
    return false;
#endif
}

void OfficeChoice::saveWorkbook() {
#ifdef CABLEDRAW_HAVE_XLSX
    if (workbook_) workbook_->save();
#endif
}

void OfficeChoice::saveState() { simulated_->save(); }

std::vector<std::filesystem::path> OfficeChoice::saveDrawings() {
#ifdef CABLEDRAW_HAVE_VSDX
    if (drawingFiles_) return drawingFiles_->save();
#endif
    return {};
}

}  // namespace cabledraw::session
