#include "platform/document_guard.h"

#include <limits>
#include <system_error>
#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#endif

#include "platform/file_commit.h"
#include "platform/file_read.h"
#include "platform/utf8_path.h"

namespace cabledraw::platform {

namespace fs = std::filesystem;

namespace {

// Found at the start, before a command has made what could not be saved.
void refuseUnsavable(const fs::path& file, errors::Facts::Noun noun) {
    const std::string name = utf8FromPath(file);
    const std::string what = errors::nounText(noun);
    std::error_code error;
    const fs::file_status status = fs::status(file, error);
    if (fs::is_directory(status)) throw DocumentGuardError(errors::Kind::NotAFile, name + ": is a folder, not a " + what + " file",
                                 {.file = name, .noun = noun});
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    if (!fs::is_directory(folder, error)) throw DocumentGuardError(errors::Kind::Missing, name + ": no such folder", {.file = name, .noun = noun, .folder = true});
    if (!folderWritable(file))
        throw DocumentGuardError(errors::Kind::ReadOnly, name + ": its folder is read-only: the " + what + " could not be saved there",
                                 {.file = name, .noun = noun, .folder = true});
    constexpr auto anyWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    if (fs::exists(status) && (status.permissions() & anyWrite) == fs::perms::none)
        throw DocumentGuardError(errors::Kind::ReadOnly, name + ": the " + what + " is read-only", {.file = name, .noun = noun});
}

}  // namespace

DocumentGuard DocumentGuard::hold(const fs::path& file, errors::Facts::Noun noun, std::uintmax_t maxBytes) {
    refuseUnsavable(file, noun);
    DocumentLock lock = DocumentLock::acquire(file);
    DocumentGuard guard(file, maxBytes, std::move(lock));
    // Found only once held: no other run writes it from now on.
    guard.found_ = stampOf(file);
    return guard;
}

DocumentGuard::DocumentGuard(fs::path file, std::uintmax_t maxBytes, DocumentLock lock)
    : file_(std::move(file)), maxBytes_(maxBytes), lock_(std::move(lock)) {}

std::string DocumentGuard::read() {
    std::string bytes = readFile(file_, maxBytes_);
    digest_ = digestOf(bytes);
    return bytes;
}

void DocumentGuard::refuseChangedByAnother() const {
    bool same = false;
    if (digest_) {
        try {
            same = digestOf(readFile(file_, maxBytes_)) == *digest_;
        } catch (const FileReadError&) {
            // Removed, or made into what this run cannot read back.
        }
    } else {
        same = stampOf(file_) == found_;
    }
    if (same) return;
    const bool appeared = !digest_ && !found_;
    throw DocumentGuardError(errors::Kind::Changed, utf8FromPath(file_) +
                             (appeared ? ": the file appeared since the run began (another program saved it?)"
                                       : ": the file changed since it was read (another program saved it?)") +
                             ": not saved over it",
                             {.file = utf8FromPath(file_), .appeared = appeared});
}

std::optional<DocumentGuard::Stamp> DocumentGuard::stampOf(const fs::path& file) {
    std::error_code error;
    const fs::file_status status = fs::status(file, error);
    if (status.type() == fs::file_type::not_found) return std::nullopt;
    Stamp stamp;
    // A file the system will not describe is taken as changed.
    constexpr auto unknown = std::numeric_limits<std::uintmax_t>::max();
    stamp.size = fs::is_regular_file(status) ? fs::file_size(file, error) : unknown;
    if (error) stamp.size = unknown;
    stamp.written = fs::last_write_time(file, error);
#ifdef _WIN32
    const HANDLE handle = CreateFileW(file.c_str(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    BY_HANDLE_FILE_INFORMATION information{};
    if (handle != INVALID_HANDLE_VALUE && GetFileInformationByHandle(handle, &information)) {
        stamp.device = information.dwVolumeSerialNumber;
        stamp.node = (std::uintmax_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow;
    }
    if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
#else
    struct stat named{};
    if (::stat(file.c_str(), &named) == 0) {
        stamp.device = static_cast<std::uintmax_t>(named.st_dev);
        stamp.node = static_cast<std::uintmax_t>(named.st_ino);
    }
#endif
    return stamp;
}

}  // namespace cabledraw::platform
