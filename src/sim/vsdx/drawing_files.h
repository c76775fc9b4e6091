#pragma once
// The files a run's simulated Visio works on: the stencil it opens under
// the stencil's name (the one given, or the shipped one beside the program
// when it is there), the drawing file it opens as the active drawing in
// insert and update mode,
// and where the drawings it makes are saved: the drawing file given, or
// beside the workbook as "<workbook name>.vsdx", never over a file that is
// there ("journal (2).vsdx").

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/document_guard.h"
#include "sim/visio/sim_visio.h"
#include "sim/visio/visio_state.h"

namespace cabledraw::sim::vsdx {

struct DrawingFileOptions {
    std::optional<std::filesystem::path> drawing;   // --drawing
    std::optional<std::filesystem::path> stencil;   // --stencil
    std::optional<std::filesystem::path> workbook;  // the workbook file, where a drawing goes without --drawing
    std::filesystem::path programFolder;
};

class DrawingFiles {
public:
    // Opens the stencil `options` name in `visio`, which keeps its other
    // documents, and holds the drawing file, which is only read when
    // openDrawing() asks for it; templates named by Documents.Add may then
    // be packages. Fails with DrawingFileError (nothing opened), or as
    // platform::DocumentGuard::hold() when the drawing file could not be
    // saved (read-only, a folder, in no folder) or cannot be held.
    DrawingFiles(SimVisio& visio, DrawingFileOptions options);

    // Opens the drawing file, when it is there, as the active drawing, as
    // insert and update mode work on it; once however often it is asked
    // for. Fails with DrawingFileError naming the file (or
    // platform::FileReadError), the application as it was.
    void openDrawing();

    // Saves the active drawing to the drawing file when one was given, else
    // each drawing made since opening beside the workbook (none without a
    // workbook file); a drawing that has not changed since it was opened or
    // last saved is not written again. Returns the files written. Fails
    // with an errors::Error, the old file kept: also, leaving it as it
    // is, when another program changed the file since (see
    // platform::DocumentGuard), or as platform::DocumentGuard::hold() when
    // a file beside the workbook cannot be held.
    std::vector<std::filesystem::path> save();

private:
    std::filesystem::path besideWorkbook() const;
    platform::DocumentGuard& guardOf(const std::filesystem::path& file);

    SimVisio& visio_;
    DrawingFileOptions options_;
    bool drawingOpened_ = false;
    std::set<const visio::Document*> opened_;                  // documents there before the run
    std::map<const visio::Document*, std::filesystem::path> savedTo_;
    // What each document was like when it was opened or last saved.
    std::map<const visio::Document*, std::size_t> savedLook_;
    // Each file opened or saved, held to the run's end.
    std::map<std::filesystem::path, platform::DocumentGuard> guards_;
};

}  // namespace cabledraw::sim::vsdx
