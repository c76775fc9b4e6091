/*
 * Opens drawings, stencils and templates from disk and saves documents back. Opening runs from
 * readDocumentFile through documentFromFile to the package reader, with the file's name added to a
 * failure on the way; the template and stencil entries turn that failure into Visio's own refusal.
 * Saving builds the whole package in memory, replaces the file, and lets the document take over
 * the written package last.
 */
#include "sim/vsdx/visio_files.h"

#include "platform/file_commit.h"
#include "platform/file_read.h"
#include "platform/utf8_path.h"
#include "sim/text_case.h"
#include "sim/visio/visio_errors.h"

namespace cabledraw::sim::vsdx {

namespace {

// Case does not matter, and any other extension, or none, counts as a drawing.
PackageKind kindOf(const std::filesystem::path& file) {
    const std::string extension = platform::utf8FromPath(file.extension());
    if (equalsIgnoringCase(extension, ".vssx")) return PackageKind::Stencil;
    if (equalsIgnoringCase(extension, ".vstx")) return PackageKind::Template;
    return PackageKind::Drawing;
}

// What Visio's refusal to open a stencil or template file tells of it: its
// reader's facts, the file being that `noun` whatever it was read as.
errors::Facts factsOf(const DrawingFileError& failure, errors::Facts::Noun noun) {
    errors::Facts facts = failure.facts();
    facts.noun = noun;
    return facts;
}

}  // namespace

std::string readDocumentFile(const std::filesystem::path& file) {
    try {
        return platform::readFile(file, kMaxDocumentBytes);
    } catch (const platform::FileReadError& e) {
        // Turns the platform's error into the one type that callers here catch.
        throw DrawingFileError(e);
    }
}

std::shared_ptr<visio::Document> documentFromFile(const std::filesystem::path& file, std::string bytes,
                                                  visio::Document::Kind kind, const std::string& name) {
    try {
        return readPackage(std::move(bytes), name, kind);
    } catch (const DrawingFileError& e) {
        // Wraps the reader's error, which knows what is wrong, with the path, which the reader was
        // not given.
        throw DrawingFileError(platform::utf8FromPath(file), e, kind == visio::Document::Kind::Drawing
                                                                     ? errors::Facts::Noun::Drawing
                                                                     : errors::Facts::Noun::Stencil);
    }
}

std::shared_ptr<visio::Document> openDocumentFile(const std::filesystem::path& file, visio::Document::Kind kind,
                                                  const std::string& name) {
    return documentFromFile(file, readDocumentFile(file), kind, name);
}

std::shared_ptr<visio::Document> drawingFromTemplateFile(const std::filesystem::path& file) {
    try {
        // A template is read as a drawing, since a new drawing is what comes of it. Errors
        // therefore arrive with the noun Drawing, which factsOf changes to Template below.
        return openDocumentFile(file, visio::Document::Kind::Drawing, platform::utf8FromPath(file.filename()));
    } catch (const DrawingFileError& e) {
        visio::refuse("The file is not a valid drawing template: " + std::string(e.what()) + ".", e.kind(),
                      factsOf(e, errors::Facts::Noun::Template));
    }
}

std::shared_ptr<visio::Document> stencilFromFile(const std::filesystem::path& file) {
    try {
        return openDocumentFile(file, visio::Document::Kind::Stencil, platform::utf8FromPath(file.filename()));
    } catch (const DrawingFileError& e) {
        // Nothing is returned after this call, so refuse has to leave by throwing.
        visio::refuse("The file is not a valid stencil: " + std::string(e.what()) + ".", e.kind(),
                      factsOf(e, errors::Facts::Noun::Stencil));
    }
}

std::size_t saveDocumentFile(visio::Document& document, const std::filesystem::path& file,
                             const MasterLookup& lookup) {
    WrittenPackage written;
    try {
        // Done before the disk is touched: a document that cannot be written leaves the old file
        // as it is.
        written = writeDocumentPackage(document, kindOf(file), lookup);
    } catch (const DrawingFileError& e) {
        // What is refused inside a page names the page; the window names
        // the file too.
        throw DrawingFileError(e.about(platform::utf8FromPath(file), errors::Facts::Noun::Drawing));
    }
    // Outside the try block, so errors in staging or committing reach the caller unchanged.
    platform::FileCommit commit;
    commit.stage(file, written.bytes);
    commit.commit();
    // Taken before the next line, which moves `written` away. Adoption waits for the commit, so a
    // failed save leaves the document as it was.
    const std::size_t digest = platform::digestOf(written.bytes);
    adoptWrittenPackage(document, std::move(written));
    return digest;
}

}  // namespace cabledraw::sim::vsdx
