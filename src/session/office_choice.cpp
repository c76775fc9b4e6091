#include "session/office_choice.h"

#include <exception>
#include <filesystem>

#include "platform/utf8_path.h"
#include "session/session_error.h"
#include "sim/office.h"
#ifdef CABLEDRAW_HAVE_VSDX
#include "sim/vsdx/drawing_files.h"
#endif

namespace cabledraw::session {

namespace {

// The run holds its office to its end: a second run waits a little for it,
// then stops before reading anything.
std::optional<platform::OfficeLock> lockOffice(const Options& options) {
    // A missing folder is the office's own error to tell.
    if (!options.office || !std::filesystem::exists(*options.office)) return std::nullopt;
    try {
        return platform::OfficeLock::acquire(*options.office);
    } catch (const std::exception& e) {
        throw SessionError(e.what());
    }
}

std::unique_ptr<sim::Office> openSimulated(const Options& options) {
    if (!options.office) return sim::Office::none();
    try {
        return sim::Office::open(*options.office);
    } catch (const std::exception& e) {
        throw SessionError(e.what());
    }
}

bool usesDrawingFiles(const Options& options) { return options.drawing || options.stencil; }

// The simulated Visio over drawing files: the stencil, and in insert and
// update mode the drawing to work on. Nothing is opened when a file is bad.
std::shared_ptr<sim::vsdx::DrawingFiles> openDrawingFiles(const Options& options, sim::Office& office,
                                                          platform::MachineServices& machine) {
    if (!usesDrawingFiles(options)) return nullptr;
#ifdef CABLEDRAW_HAVE_VSDX
    sim::vsdx::DrawingFileOptions files;
    files.drawing = options.drawing;
    files.stencil = options.stencil;
    files.programFolder = platform::pathFromUtf8(machine.programFolder());
    // Insert and update mode work on the drawing file; the start-up load may
    // still change the mode, so the file is opened whenever it is there.
    files.openDrawing = true;
    try {
        return std::make_shared<sim::vsdx::DrawingFiles>(office.runVisio(), std::move(files));
    } catch (const std::exception& e) {
        throw SessionError(e.what());
    }
#else
    (void)office;
    (void)machine;
    throw SessionError("--drawing and --stencil: drawing files are not available in this build");
#endif
}

}  // namespace

// The simulated office stands in for the machine's applications when it is
// given, when the run works on files, and where the machine has none of its
// own.
OfficeChoice::OfficeChoice(const Options& options, platform::MachineServices& machine)
    : lock_(lockOffice(options)),
      simulated_(openSimulated(options)),
      drawingFiles_(openDrawingFiles(options, *simulated_, machine)) {
    automation::ApplicationSource* running = machine.runningApplications();
    const bool simulated = options.office || drawingFiles_ || !running;
    applications_ = simulated ? simulated_.get() : running;
    clipboard_ = simulated ? &simulated_->clipboard() : machine.clipboardText();
}

OfficeChoice::~OfficeChoice() = default;

void OfficeChoice::save() const { simulated_->save(); }

std::vector<std::filesystem::path> OfficeChoice::saveDrawings() {
#ifdef CABLEDRAW_HAVE_VSDX
    if (drawingFiles_) return drawingFiles_->save();
#endif
    return {};
}

}  // namespace cabledraw::session
