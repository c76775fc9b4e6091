#pragma once
// The simulated Visio's documents as files: drawings (.vsdx), stencils
// (.vssx) and templates (.vstx) opened, and drawings saved atomically (a
// temporary file in the same folder, then renamed over the old one).

#include <filesystem>
#include <memory>
#include <string>

#include "sim/visio/visio_state.h"
#include "sim/vsdx/package_reader.h"
#include "sim/vsdx/package_writer.h"

namespace cabledraw::sim::vsdx {

// The document in `file`, named `name` in the application. Fails with
// DrawingFileError naming the file and what is wrong with it.
std::shared_ptr<visio::Document> openDocumentFile(const std::filesystem::path& file, visio::Document::Kind kind,
                                                  const std::string& name);

// A new drawing, a copy of the template package in `file` (its pages, their
// shapes and size, its masters); fails with the error Visio's Documents.Add
// raises (automation::AutomationError).
std::shared_ptr<visio::Document> drawingFromTemplateFile(const std::filesystem::path& file);

// Writes `document` to `file`, a stencil or template by its extension, a
// drawing otherwise. Fails with std::runtime_error (the old file kept).
void saveDocumentFile(visio::Document& document, const std::filesystem::path& file, const MasterLookup& lookup);

}  // namespace cabledraw::sim::vsdx
