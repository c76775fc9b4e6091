#pragma once
// Replacing files without ever leaving one half-written: each new content
// goes to a temporary file beside its target, and only when every one of
// them is safely on disk are they renamed over their targets.

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "errors/error.h"

namespace cabledraw::platform {

class FileCommitError : public errors::Error {
public:
    FileCommitError(errors::Kind kind, const std::string& what, errors::Facts facts = {})
        : Error(kind, what, std::move(facts)) {}
};

// Whether a file can be made or replaced in `file`'s folder: the folder is
// marked writable, and the system lets this process make files there. A
// folder marked read-only is one the user does not want changed, as a
// read-only file is (Windows marks folders so for other reasons: there the
// system's answer alone counts).
bool folderWritable(const std::filesystem::path& file);

// The file `path` names: the one a symbolic link (or a chain of them)
// points to, else `path` itself. A save goes there, and the link stays.
std::filesystem::path linkedFile(const std::filesystem::path& path);

// Several files replaced as one outcome.
class FileCommit {
public:
    FileCommit();
    // Removes every temporary still staged.
    ~FileCommit();
    FileCommit(const FileCommit&) = delete;
    FileCommit& operator=(const FileCommit&) = delete;

    // Writes `bytes` to a new, uniquely named temporary created exclusively
    // in `target`'s folder, flushed to disk, after removing the temporaries
    // of `target` that a killed run left there. Fails with FileCommitError
    // naming `target` (also when `target` exists and is read-only: it is a
    // failure to write, as editors treat it).
    void stage(const std::filesystem::path& target, std::string_view bytes);

    // Renames every staged temporary over its target, keeping each replaced
    // file's mode, and its owner and group where the system lets this
    // process give them. A target that is a symbolic link is saved into the
    // file it names; a hard link to a target keeps the old contents (the
    // saved file is a new one). On failure, removes the temporaries left and fails with
    // FileCommitError saying which files kept their old contents.
    void commit();

private:
    struct Staged {
        std::string name;  // the target as given, in messages
        std::filesystem::path target;
        std::filesystem::path temporary;
        bool existed;
    };

    // Names the targets from `first` on, as left unchanged.
    std::string unwritten(std::size_t first) const;
    void discardFrom(std::size_t first);

    std::vector<Staged> staged_;
};

}  // namespace cabledraw::platform
