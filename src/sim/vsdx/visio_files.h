#pragma once
// The simulated Visio's documents as files: drawings (.vsdx), stencils
// (.vssx) and templates (.vstx) opened, and drawings saved atomically (a
// temporary file in the same folder, then renamed over the old one).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "sim/visio/visio_state.h"
#include "sim/vsdx/package_reader.h"
#include "sim/vsdx/package_writer.h"

namespace cabledraw::sim::vsdx {

// A package is read whole: one larger than this is refused before it is read.
inline constexpr std::uintmax_t kMaxDocumentBytes = std::uintmax_t{256} << 20;

// What `file` holds, read within kMaxDocumentBytes. Fails with
// DrawingFileError naming the file.
std::string readDocumentFile(const std::filesystem::path& file);

// The document in `bytes`, read from `file`, named `name` in the
// application. Fails with DrawingFileError naming the file and what is
// wrong with it.
std::shared_ptr<visio::Document> documentFromFile(const std::filesystem::path& file, std::string bytes,
                                                  visio::Document::Kind kind, const std::string& name);
// The same, reading `file`.
std::shared_ptr<visio::Document> openDocumentFile(const std::filesystem::path& file, visio::Document::Kind kind,
                                                  const std::string& name);

// A new drawing, a copy of the template package in `file` (its pages, their
// shapes and size, its masters); fails with the error Visio's Documents.Add
// raises (automation::AutomationError).
std::shared_ptr<visio::Document> drawingFromTemplateFile(const std::filesystem::path& file);

// The stencil package in `file`, as Documents.OpenEx opens it; fails with
// the error Visio raises (automation::AutomationError).
std::shared_ptr<visio::Document> stencilFromFile(const std::filesystem::path& file);

// Writes `document` to `file`, a stencil or template by its extension, a
// drawing otherwise; the document is then the file's, its next save writing
// over what the file holds. Returns the digest of the bytes written
// (platform::digestOf). Fails with an errors::Error (the old file kept,
// the document as it was), a DrawingFileError naming `file` among its
// facts.
std::size_t saveDocumentFile(visio::Document& document, const std::filesystem::path& file,
                             const MasterLookup& lookup);

}  // namespace cabledraw::sim::vsdx
