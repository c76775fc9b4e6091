#include "sim/vsdx/drawing_files.h"

#include <string>
#include <system_error>

#include "automation/stencil_names.h"
#include "platform/file_commit.h"
#include "platform/file_read.h"
#include "platform/utf8_path.h"
#include "sim/vsdx/document_fingerprint.h"
#include "sim/vsdx/visio_files.h"

namespace cabledraw::sim::vsdx {

namespace fs = std::filesystem;

namespace {

// Found at opening, before a drawing has been made that could not be saved.
void refuseUnsavable(const fs::path& drawing) {
    const std::string name = platform::utf8FromPath(drawing);
    std::error_code error;
    const fs::file_status status = fs::status(drawing, error);
    if (fs::is_directory(status)) throw DrawingFileError(errors::Kind::NotAFile, name + ": is a folder, not a drawing file");
    const fs::path folder = drawing.parent_path().empty() ? fs::path(".") : drawing.parent_path();
    if (!fs::is_directory(folder, error)) throw DrawingFileError(errors::Kind::Missing, name + ": no such folder");
    if (!platform::folderWritable(drawing))
        throw DrawingFileError(errors::Kind::ReadOnly, name + ": its folder is read-only: the drawing could not be saved there");
    if (fs::exists(status)) {
        constexpr auto anyWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
        if ((status.permissions() & anyWrite) == fs::perms::none)
            throw DrawingFileError(errors::Kind::ReadOnly, name + ": the drawing is read-only");
    }
}

}  // namespace

DrawingFiles::DrawingFiles(SimVisio& visio, DrawingFileOptions options)
    : visio_(visio), options_(std::move(options)) {
    if (options_.drawing) refuseUnsavable(*options_.drawing);
    auto& state = visio_.state();
    const fs::path stencil = options_.stencil ? *options_.stencil : options_.programFolder / automation::kStencilFileName;
    // The shipped stencil may be missing (a copy of the program alone): the
    // layout then fails at its first drop, as without the stencil open.
    std::shared_ptr<visio::Document> opened;
    if (options_.stencil || (!state.findDocument(automation::kStencilName) && fs::exists(stencil)))
        opened = openDocumentFile(stencil, visio::Document::Kind::Stencil, std::string(automation::kStencilName));
    std::shared_ptr<visio::Document> drawing;
    if (options_.drawing) {
        fileDigests_[*options_.drawing] = std::nullopt;
        locks_.emplace(*options_.drawing, platform::DocumentLock::acquire(*options_.drawing));
    }
    if (options_.drawing && fs::exists(*options_.drawing)) {
        std::string bytes = readDocumentFile(*options_.drawing);
        fileDigests_[*options_.drawing] = platform::digestOf(bytes);
        if (options_.openDrawing)
            drawing = documentFromFile(*options_.drawing, std::move(bytes), visio::Document::Kind::Drawing,
                                       platform::utf8FromPath(options_.drawing->filename()));
    }
    // Only now, when everything has been read, does the application change.
    if (opened) {
        std::erase_if(state.documents, [](const auto& document) { return document->name == automation::kStencilName; });
        state.documents.insert(state.documents.begin(), opened);
    }
    if (drawing) {
        std::erase_if(state.documents, [&](const auto& document) { return document->name == drawing->name; });
        state.documents.push_back(drawing);
        state.activate(drawing);
        savedTo_[drawing.get()] = *options_.drawing;
        savedLook_[drawing.get()] = documentFingerprint(*drawing);
    }
    for (const auto& document : state.documents) opened_.insert(document.get());
    visio_.readTemplatePackagesWith(drawingFromTemplateFile);
    visio_.readStencilFilesWith(stencilFromFile);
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
        const auto look = savedLook_.find(document);
        const auto saved = savedTo_.find(document);
        if (look != savedLook_.end() && saved != savedTo_.end() && saved->second == file &&
            look->second == documentFingerprint(*document))
            continue;
        if (!locks_.count(file)) locks_.emplace(file, platform::DocumentLock::acquire(file));
        refuseChangedByAnother(file);
        fileDigests_[file] = saveDocumentFile(*document, file, stencils);
        savedTo_[document] = file;
        savedLook_[document] = documentFingerprint(*document);
        written.push_back(file);
    }
    return written;
}

// As editors save, another program may have renamed its own copy over the
// file: written over, its changes would be lost without a word.
void DrawingFiles::refuseChangedByAnother(const fs::path& file) const {
    const auto expected = fileDigests_.find(file);
    if (expected == fileDigests_.end()) return;
    bool same = false;
    try {
        const std::size_t now = platform::digestOf(readDocumentFile(file));
        same = expected->second && *expected->second == now;
    } catch (const DrawingFileError&) {
        std::error_code error;
        same = !expected->second && !fs::exists(file, error) && !error;
    }
    if (same) return;
    throw DrawingFileError(errors::Kind::Changed,
                           platform::utf8FromPath(file) +
                               (expected->second ? ": the file changed since it was read (another program saved it?)"
                                             : ": the file appeared since the run began (another program saved it?)") +
                           ": not saved over it");
}

}  // namespace cabledraw::sim::vsdx
