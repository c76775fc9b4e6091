#include "platform/file_commit.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <system_error>
#include <sys/stat.h>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include "platform/temporary_names.h"
#include "platform/utf8_path.h"

namespace cabledraw::platform {

namespace {

namespace fs = std::filesystem;

std::string nameOf(const fs::path& path) { return utf8FromPath(path); }

std::string errnoText() { return std::generic_category().message(errno); }

// A descriptor closed on every way out.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) closeNow();
    }
    int get() const { return fd_; }
    bool closeNow() {
#ifdef _WIN32
        const int result = ::_close(fd_);
#else
        const int result = ::close(fd_);
#endif
        fd_ = -1;
        return result == 0;
    }

private:
    int fd_;
};

// A temporary standing in for an existing file is the owner's alone until
// it has that file's mode: a private file is never readable by others while
// it is being written.
int openNew(const fs::path& path, bool replacing) {
#ifdef _WIN32
    (void)replacing;
    return ::_wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
#else
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, replacing ? 0600 : 0666);
#endif
}

// The renames reach the disk with the folder's entries; a folder that cannot
// be synced (some file systems refuse) leaves them to the system, as before.
void syncFolderOf(const fs::path& target) {
#ifndef _WIN32
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    Descriptor descriptor(fd);
    (void)::fsync(descriptor.get());
#else
    (void)target;
#endif
}

// Whether this process may write to `path`: asked of the system by opening
// it for writing, without changing it.
bool writable(const fs::path& path) {
#ifdef _WIN32
    const int fd = ::_wopen(path.c_str(), _O_WRONLY | _O_APPEND | _O_BINARY);
#else
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
#endif
    if (fd < 0) return false;
    Descriptor(fd).closeNow();
    return true;
}

// Written a megabyte at a time: Linux meets one write of many megabytes
// with large page-cache folios that it zeroes first, which took a new
// 8 MB drawing 11 ms to write and sync where writes of 1 MB took 4 ms.
constexpr unsigned kWriteBytes = 1u << 20;

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const unsigned chunk = bytes.size() > kWriteBytes ? kWriteBytes : static_cast<unsigned>(bytes.size());
#ifdef _WIN32
        const int written = ::_write(fd, bytes.data(), chunk);
#else
        const ssize_t written = ::write(fd, bytes.data(), chunk);
#endif
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
#ifdef _WIN32
    return ::_commit(fd) == 0;
#else
    return ::fsync(fd) == 0;
#endif
}

}  // namespace

bool folderWritable(const fs::path& file) {
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
#ifdef _WIN32
    std::error_code error;
    return fs::is_directory(folder, error);
#else
    std::error_code error;
    const fs::file_status status = fs::status(folder, error);
    constexpr auto anyWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    return !error && fs::is_directory(status) && (status.permissions() & anyWrite) != fs::perms::none &&
           ::access(folder.c_str(), W_OK | X_OK) == 0;
#endif
}

fs::path linkedFile(const fs::path& path) {
    // Followed link by link: a link to a file not made yet names it too.
    fs::path file = path;
    std::error_code error;
    for (int hops = 0; hops < 40 && fs::is_symlink(fs::symlink_status(file, error)); ++hops) {
        const fs::path next = fs::read_symlink(file, error);
        if (error) return path;
        file = next.is_absolute() ? next : file.parent_path() / next;
    }
    return file.lexically_normal();
}

// The replaced file's owner and group, where this process may give them: a
// user may give a file only a group of their own, and only the system's
// administrator another owner.
void keepOwner(int fd, const fs::path& file) {
#ifdef _WIN32
    (void)fd;
    (void)file;
#else
    struct stat old{};
    if (::stat(file.c_str(), &old) != 0) return;
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) (void)::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
#endif
}

FileCommit::FileCommit() = default;

FileCommit::~FileCommit() { discardFrom(0); }

void FileCommit::stage(const fs::path& given, std::string_view bytes) {
    const std::string failure = "cannot write " + nameOf(given) + ": ";
    const fs::path target = linkedFile(given);
    std::error_code error;
    const fs::file_status status = fs::status(target, error);
    const bool exists = status.type() != fs::file_type::not_found;
    if (error && exists) throw FileCommitError(errors::Kind::Io, failure + error.message());
    if (exists) {
        if (!fs::is_regular_file(status)) throw FileCommitError(errors::Kind::NotAFile, failure + "it is not a file");
        // A file marked read-only is one the user does not want replaced,
        // even by someone whom the system would let.
        constexpr auto anyWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
        if ((status.permissions() & anyWrite) == fs::perms::none)
            throw FileCommitError(errors::Kind::ReadOnly, failure + "it is read-only", {.file = nameOf(given)});
        if (!writable(target)) throw FileCommitError(errors::Kind::Io, failure + errnoText());
    }

    removeLeftTemporaries(target);
    fs::path temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = temporaryName(target);
        fd = openNew(temporary, exists);
        if (fd < 0 && errno != EEXIST) throw FileCommitError(errors::Kind::Io, failure + errnoText());
    }
    if (fd < 0) throw FileCommitError(errors::Kind::Io, failure + "no free temporary name beside it");
    staged_.push_back({nameOf(given), target, temporary, exists});

    Descriptor file(fd);
    if (exists) keepOwner(file.get(), target);
    if (!writeAll(file.get(), bytes) || !file.closeNow()) {
        const std::string reason = errnoText();
        discardFrom(staged_.size() - 1);
        throw FileCommitError(errors::Kind::Io, failure + reason);
    }
    if (exists) {
        fs::permissions(temporary, status.permissions(), fs::perm_options::replace, error);
        if (error) {
            discardFrom(staged_.size() - 1);
            throw FileCommitError(errors::Kind::Io, failure + "cannot keep its mode: " + error.message());
        }
    }
}

void FileCommit::commit() {
    for (std::size_t i = 0; i < staged_.size(); ++i) {
        std::error_code error;
        fs::rename(staged_[i].temporary, staged_[i].target, error);
        if (!error) continue;
        const std::string message =
            "cannot replace " + staged_[i].name + ": " + error.message() + "; " + unwritten(i);
        staged_.erase(staged_.begin(), staged_.begin() + static_cast<std::ptrdiff_t>(i));
        discardFrom(0);
        throw FileCommitError(errors::Kind::Io, message);
    }
    for (const auto& staged : staged_) syncFolderOf(staged.target);
    staged_.clear();
}

std::string FileCommit::unwritten(std::size_t first) const {
    std::vector<std::string> kept, absent;
    for (std::size_t k = first; k < staged_.size(); ++k)
        (staged_[k].existed ? kept : absent).push_back(staged_[k].name);
    const auto list = [](const std::vector<std::string>& names) {
        std::string text;
        for (std::size_t k = 0; k < names.size(); ++k)
            text += (k == 0 ? "" : k + 1 == names.size() ? " and " : ", ") + names[k];
        return text;
    };
    std::string text;
    if (!kept.empty()) text = list(kept) + (kept.size() == 1 ? " keeps its" : " keep their") + " old contents";
    if (!absent.empty())
        text += (text.empty() ? "" : "; ") + list(absent) + (absent.size() == 1 ? " is" : " are") + " not written";
    return text;
}

void FileCommit::discardFrom(std::size_t first) {
    for (std::size_t k = first; k < staged_.size(); ++k) {
        std::error_code ignored;  // nothing more can be done about a file that will not go
        fs::remove(staged_[k].temporary, ignored);
    }
    staged_.resize(first < staged_.size() ? first : staged_.size());
}

}  // namespace cabledraw::platform
