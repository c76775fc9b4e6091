/*
 * Loads a package file whole into memory for readPackage(), and saves by building the whole
 * package before a file is staged. Errors gain context on the way up: the path is put in front of
 * a reader's message, and a template's failure becomes the application's own refusal.
 */
#include "sim/vsdx/visio_files.h"

#include <fstream>
#include <iterator>

#include "platform/file_commit.h"
#include "platform/utf8_path.h"
#include "sim/text_case.h"
#include "sim/visio/visio_errors.h"

namespace cabledraw::sim::vsdx {

namespace {

// 256 MiB, or 268,435,456 bytes; a file of exactly that size still passes.
constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{256} << 20;

std::string readFile(const std::filesystem::path& file) {
    const std::string shown = platform::utf8FromPath(file);
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    if (error) throw DrawingFileError("\"" + shown + "\" cannot be read: " + error.message());
    if (size > kMaxFileBytes) throw DrawingFileError("\"" + shown + "\" is larger than a drawing may be");
    std::ifstream in(file, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in && !in.eof()) throw DrawingFileError("\"" + shown + "\" cannot be read");
    return bytes;
}

// Case does not matter, so "A.VSSX" is a stencil. Any other extension, or none, means a drawing.
PackageKind kindOf(const std::filesystem::path& file) {
    const std::string extension = platform::utf8FromPath(file.extension());
    if (equalsIgnoringCase(extension, ".vssx")) return PackageKind::Stencil;
    if (equalsIgnoringCase(extension, ".vstx")) return PackageKind::Template;
    return PackageKind::Drawing;
}

}  // namespace

std::shared_ptr<visio::Document> openDocumentFile(const std::filesystem::path& file, visio::Document::Kind kind,
                                                  const std::string& name) {
    // Kept outside the try because readFile() already names the file in its messages.
    std::string bytes = readFile(file);
    try {
        return readPackage(std::move(bytes), name, kind);
    } catch (const DrawingFileError& e) {
        throw DrawingFileError(platform::utf8FromPath(file) + ": " + e.what());
    }
}

std::shared_ptr<visio::Document> drawingFromTemplateFile(const std::filesystem::path& file) {
    try {
        return openDocumentFile(file, visio::Document::Kind::Drawing, platform::utf8FromPath(file.filename()));
    } catch (const DrawingFileError& e) {
        // refuse() has to throw, as no document is returned after it.
        visio::refuse("The file is not a valid drawing template: " + std::string(e.what()) + ".");
    }
}

void saveDocumentFile(visio::Document& document, const std::filesystem::path& file, const MasterLookup& lookup) {
    // The bytes are complete before the commit begins, so a writePackage() that throws leaves the
    // old file untouched.
    const std::string bytes = writePackage(document, kindOf(file), lookup);
    platform::FileCommit commit;
    commit.stage(file, bytes);
    commit.commit();
}

}  // namespace cabledraw::sim::vsdx
