#pragma once
// The office a run works on, decided from its options in this one place:
// the simulated office of --office (its JSON state files), a workbook
// file the simulated Excel opens (--workbook), or else the machine's
// running applications. Whatever else a run can open its documents from
// is chosen here too, and held here for the run's length; the session only
// attaches through applications(), has a changed workbook saved after each
// command, and the office written back at its end.

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "automation/application_source.h"
#include "platform/machine_services.h"
#include "platform/office_lock.h"
#include "session/options.h"

namespace cabledraw::sim {
class Office;
namespace vsdx {
class DrawingFiles;
}
namespace xlsx {
class WorkbookFile;
}
}

namespace cabledraw::session {

// The owners of the workbook file and the drawing files; their deleters are
// defined beside them, for a build without them has no such type to delete.
struct WorkbookFileDelete {
    void operator()(sim::xlsx::WorkbookFile* file) const;
};
using WorkbookFileOwner = std::unique_ptr<sim::xlsx::WorkbookFile, WorkbookFileDelete>;
struct DrawingFilesDelete {
    void operator()(sim::vsdx::DrawingFiles* files) const;
};
using DrawingFilesOwner = std::unique_ptr<sim::vsdx::DrawingFiles, DrawingFilesDelete>;

class OfficeChoice {
public:
    // `machine` outlives the choice. Fails with SessionError when another
    // run or program holds the office or the workbook, a state file cannot
    // be read or is not valid, or the workbook cannot be read or written.
    OfficeChoice(const Options& options, platform::MachineServices& machine);
    ~OfficeChoice();
    OfficeChoice(const OfficeChoice&) = delete;
    OfficeChoice& operator=(const OfficeChoice&) = delete;

    // Whether there is a workbook to work on: the workbook file, the
    // simulated office's, or the machine's running Excel.
    bool offersWorkbook() const { return offersWorkbook_; }
    // Where the commands find the running applications.
    automation::ApplicationSource& applications() { return *applications_; }
    // The clipboard those applications copy through: the simulated
    // office's, or the machine's (none where it has none).
    platform::ClipboardText* clipboard() { return clipboard_; }
    // The simulated office; without --office, one where neither
    // application runs.
    sim::Office& simulated() { return *simulated_; }
    // Opens the drawing file of --drawing, when it is there, as the active
    // drawing (the draw command in insert and update mode works on it);
    // once. Fails with SessionError naming it when it cannot be read or is
    // no drawing, the simulated Visio as it was.
    void openDrawing();
    // Whether the commands changed the workbook file's workbook.
    bool workbookChanged() const;
    // Saves what the commands changed into the workbook file of
    // --workbook, if they changed anything; fails with the reason, the
    // file keeping its old bytes.
    void saveWorkbook();
    // Writes each simulated application's state back to its file, the one
    // also when the other fails; fails with the first failure.
    void saveState();
    // Saves the drawings of the run that go to files (--drawing, or beside
    // the workbook); returns the files written. Fails with std::exception,
    // the old files kept.
    std::vector<std::filesystem::path> saveDrawings();

private:
    // Taken before anything is read, given back after the last write.
    std::optional<platform::OfficeLock> lock_;
    WorkbookFileOwner workbook_;  // null: no workbook file
    std::unique_ptr<sim::Office> simulated_;
    DrawingFilesOwner drawingFiles_;  // null: no drawing files
    automation::ApplicationSource* applications_;
    platform::ClipboardText* clipboard_;
    bool offersWorkbook_;
};

}  // namespace cabledraw::session
