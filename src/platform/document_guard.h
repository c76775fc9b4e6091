#pragma once
// A workbook or drawing file a run works on, guarded as one office program
// guards its documents from another: refused at the start when it could not
// be saved, held by a DocumentLock from then to the run's end, and never
// saved over once another program changed, removed or made it since the run
// read it, found it or last saved it. The simulated Excel's workbook file
// and the simulated Visio's drawing files are both guarded so.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "errors/error.h"
#include "platform/document_lock.h"

namespace cabledraw::platform {

// A document that could not be saved where it is (NotAFile, Missing,
// ReadOnly), or that another program changed since the run read it
// (Changed); the file is left as it is.
class DocumentGuardError : public errors::Error {
public:
    DocumentGuardError(errors::Kind kind, const std::string& what, errors::Facts facts)
        : Error(kind, what, std::move(facts)) {}
};

class DocumentGuard {
public:
    // Guards `file` (which need not exist yet) for this run; `noun` is what
    // it is to the program, `maxBytes` bounds what is read of it. Fails
    // with DocumentGuardError naming the file
    // ("is a folder, not a drawing file", "no such folder", "its folder is
    // read-only: the drawing could not be saved there", "the drawing is
    // read-only"), or as DocumentLock::acquire().
    static DocumentGuard hold(const std::filesystem::path& file, errors::Facts::Noun noun, std::uintmax_t maxBytes);

    const std::filesystem::path& file() const { return file_; }

    // The file's bytes, what it is taken to hold until this run saves it.
    // Fails as platform::readFile().
    std::string read();
    // Fails with DocumentGuardError ("the file changed since it was read
    // (another program saved it?): not saved over it", or "the file
    // appeared since the run began ...") when the file no longer holds what
    // it was read or saved with, or, never read, is no longer as it was
    // found: saved over, its changes would be lost without a word.
    void refuseChangedByAnother() const;
    // This run wrote bytes of the digest `digest` (platform::digestOf) there.
    void saved(std::size_t digest) { digest_ = digest; }

private:
    // What the file system says of a file, to tell whether another program
    // wrote it without reading it: its size, its time of writing and its
    // identity (volume and file number), which a file renamed over it does
    // not share.
    struct Stamp {
        std::uintmax_t size = 0;
        std::filesystem::file_time_type written{};
        std::uintmax_t device = 0, node = 0;
        bool operator==(const Stamp&) const = default;
    };
    // Nothing when there is no file.
    static std::optional<Stamp> stampOf(const std::filesystem::path& file);

    DocumentGuard(std::filesystem::path file, std::uintmax_t maxBytes, DocumentLock lock);

    std::filesystem::path file_;
    std::uintmax_t maxBytes_;
    DocumentLock lock_;
    std::optional<Stamp> found_;         // as held; nothing: no file
    std::optional<std::size_t> digest_;  // of the bytes read or last saved
};

}  // namespace cabledraw::platform
