#include "sim/vsdx/drawing_files.h"

#include <string>

#include "automation/stencil_names.h"
#include "platform/file_read.h"
#include "platform/utf8_path.h"
#include "sim/vsdx/document_fingerprint.h"
#include "sim/vsdx/visio_files.h"

namespace cabledraw::sim::vsdx {

namespace fs = std::filesystem;

DrawingFiles::DrawingFiles(SimVisio& visio, DrawingFileOptions options)
    : visio_(visio), options_(std::move(options)) {
    // Held in every mode: a drawing made in the run goes over it.
    if (options_.drawing) guardOf(*options_.drawing);
    auto& state = visio_.state();
    const fs::path stencil = options_.stencil ? *options_.stencil : options_.programFolder / automation::kStencilFileName;
    // The shipped stencil may be missing (a copy of the program alone): the
    // layout then fails at its first drop, as without the stencil open.
    if (options_.stencil || (!state.findDocument(automation::kStencilName) && fs::exists(stencil))) {
        const auto opened =
            openDocumentFile(stencil, visio::Document::Kind::Stencil, std::string(automation::kStencilName));
        // Only now, when it has been read, does the application change.
        std::erase_if(state.documents, [](const auto& document) { return document->name == automation::kStencilName; });
        state.documents.insert(state.documents.begin(), opened);
    }
    for (const auto& document : state.documents) opened_.insert(document.get());
    visio_.readTemplatePackagesWith(drawingFromTemplateFile);
    visio_.readStencilFilesWith(stencilFromFile);
}

void DrawingFiles::openDrawing() {
    if (!options_.drawing || drawingOpened_ || !fs::exists(*options_.drawing)) return;
    const fs::path& file = *options_.drawing;
    const auto drawing = documentFromFile(file, guardOf(file).read(), visio::Document::Kind::Drawing,
                                          platform::utf8FromPath(file.filename()));
    auto& state = visio_.state();
    std::erase_if(state.documents, [&](const auto& document) { return document->name == drawing->name; });
    state.documents.push_back(drawing);
    state.activate(drawing);
    opened_.insert(drawing.get());
    savedTo_[drawing.get()] = file;
    savedLook_[drawing.get()] = documentFingerprint(*drawing);
    drawingOpened_ = true;
}

platform::DocumentGuard& DrawingFiles::guardOf(const fs::path& file) {
    auto guard = guards_.find(file);
    if (guard == guards_.end())
        guard = guards_.emplace(file, platform::DocumentGuard::hold(file, errors::Facts::Noun::Drawing, kMaxDocumentBytes)).first;
    return guard->second;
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
        platform::DocumentGuard& guard = guardOf(file);
        guard.refuseChangedByAnother();
        guard.saved(saveDocumentFile(*document, file, stencils));
        savedTo_[document] = file;
        savedLook_[document] = documentFingerprint(*document);
        written.push_back(file);
    }
    return written;
}

}  // namespace cabledraw::sim::vsdx
