#include "sim/vsdx/drawing_files.h"

#include <string>
#include <system_error>

#include "platform/utf8_path.h"
#include "sim/vsdx/visio_files.h"

namespace cabledraw::sim::vsdx {

namespace fs = std::filesystem;

namespace {

// Found at opening, before a drawing has been made that could not be saved.
void refuseUnsavable(const fs::path& drawing) {
    const std::string name = platform::utf8FromPath(drawing);
    std::error_code error;
    const fs::file_status status = fs::status(drawing, error);
    if (fs::is_directory(status)) throw DrawingFileError(name + ": is a folder, not a drawing file");
    if (fs::exists(status)) {
        constexpr auto anyWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
        if ((status.permissions() & anyWrite) == fs::perms::none)
            throw DrawingFileError(name + ": the drawing is read-only");
        return;
    }
    const fs::path folder = drawing.parent_path().empty() ? fs::path(".") : drawing.parent_path();
    if (!fs::is_directory(folder, error)) throw DrawingFileError(name + ": no such folder");
}

}  // namespace

DrawingFiles::DrawingFiles(SimVisio& visio, DrawingFileOptions options)
    : visio_(visio), options_(std::move(options)) {
    if (options_.drawing) refuseUnsavable(*options_.drawing);
    auto& state = visio_.state();
    const fs::path stencil = options_.stencil ? *options_.stencil : options_.programFolder / kShippedStencil;
    // The shipped stencil may be missing (a copy of the program alone): the
    // layout then fails at its first drop, as without the stencil open.
    std::shared_ptr<visio::Document> opened;
    if (options_.stencil || (!state.findDocument(kStencilName) && fs::exists(stencil)))
        opened = openDocumentFile(stencil, visio::Document::Kind::Stencil, kStencilName);
    std::shared_ptr<visio::Document> drawing;
    if (options_.drawing && options_.openDrawing && fs::exists(*options_.drawing)) {
        locks_.emplace(*options_.drawing, platform::OfficeLock::acquire(*options_.drawing));
        drawing = openDocumentFile(*options_.drawing, visio::Document::Kind::Drawing,
                                   platform::utf8FromPath(options_.drawing->filename()));
    }
    // Only now, when everything has been read, does the application change.
    if (opened) {
        std::erase_if(state.documents, [](const auto& document) { return document->name == kStencilName; });
        state.documents.insert(state.documents.begin(), opened);
    }
    if (drawing) {
        std::erase_if(state.documents, [&](const auto& document) { return document->name == drawing->name; });
        state.documents.push_back(drawing);
        state.activate(drawing);
        savedTo_[drawing.get()] = *options_.drawing;
    }
    for (const auto& document : state.documents) opened_.insert(document.get());
    visio_.readTemplatePackagesWith(drawingFromTemplateFile);
}

fs::path DrawingFiles::besideWorkbook() const {
    const fs::path folder = options_.workbook->parent_path();
    const auto stem = options_.workbook->stem().native();
    for (int number = 1;; ++number) {
        auto name = stem;
        if (number > 1) name += platform::pathFromUtf8(" (" + std::to_string(number) + ")").native();
        fs::path candidate = folder / (name + platform::pathFromUtf8(".vsdx").native());
        if (!fs::exists(candidate)) return candidate;
    }
}

std::vector<fs::path> DrawingFiles::save() {
    auto& state = visio_.state();
    const MasterLookup stencils = [&state](const std::string& name) { return state.findMaster(name); };
    std::vector<std::pair<visio::Document*, fs::path>> targets;
    if (options_.drawing) {
        if (state.activeDocument) targets.emplace_back(state.activeDocument.get(), *options_.drawing);
    } else if (options_.workbook) {
        for (const auto& document : state.documents) {
            if (document->kind != visio::Document::Kind::Drawing || opened_.count(document.get())) continue;
            const auto saved = savedTo_.find(document.get());
            targets.emplace_back(document.get(), saved != savedTo_.end() ? saved->second : besideWorkbook());
        }
    }
    std::vector<fs::path> written;
    for (auto& [document, file] : targets) {
        saveDocumentFile(*document, file, stencils);
        savedTo_[document] = file;
        locks_.insert_or_assign(file, platform::OfficeLock::acquire(file));
        written.push_back(file);
    }
    return written;
}

}  // namespace cabledraw::sim::vsdx
