#include "platform/document_lock.h"

#include <cerrno>
#include <ctime>
#include <string>
#include <system_error>
#include <utility>
#include <vector>
#ifdef _WIN32
#include <windows.h>
#else
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "platform/ansi_code_page.h"
#include "platform/file_commit.h"
#include "platform/file_read.h"
#include "platform/utf8_path.h"
#include "platform/utf8_text.h"

namespace cabledraw::platform {

namespace {

namespace fs = std::filesystem;

constexpr std::uintmax_t kMaxLockBytes = 4096;
// The profile field of our own locks: "cabledraw:PROCESS".
constexpr std::string_view kOurProfile = "cabledraw:";

std::string whatToDo(const fs::path& lock) {
    return ": close it there, then run again; if no program has it open (one that crashed left its lock), remove " +
           utf8FromPath(lock);
}

bool ours(const LockOwner& owner) { return owner.profile.starts_with(kOurProfile); }

// What the lock file beside `document` says of another program; nothing
// when it is ours or there is none yet (one being written is empty).
[[noreturn]] void refuseHeldByLibreOffice(const fs::path& document, const fs::path& lock, std::string_view bytes) {
    const std::string name = utf8FromPath(document.filename());
    const auto owner = parseLibreOfficeLock(bytes);
    if (!owner)
        throw DocumentHeldError(name + " is open in another program (its lock file cannot be read)" + whatToDo(lock),
                                {.file = name, .lockFile = utf8FromPath(lock)});
    const std::string who = owner->fullName.empty() ? owner->user : owner->fullName;
    std::string detail = owner->user;
    if (!owner->host.empty()) detail += (detail.empty() ? "" : " ") + std::string("on ") + owner->host;
    if (!owner->since.empty()) detail += (detail.empty() ? "" : " ") + std::string("since ") + owner->since;
    throw DocumentHeldError(name + " is open in LibreOffice by " + (who.empty() ? "another user" : who) +
                                (detail.empty() ? "" : " (" + detail + ")") + whatToDo(lock),
                            {.file = name, .program = "LibreOffice", .holder = who, .user = owner->user,
                             .host = owner->host, .since = owner->since, .lockFile = utf8FromPath(lock)});
}

bool anotherProgramsLock(std::string_view bytes) {
    if (bytes.empty()) return false;
    const auto owner = parseLibreOfficeLock(bytes);
    return !owner || !ours(*owner);
}

void refuseOfficeOwner(const fs::path& document) {
    const fs::path owner = officeOwnerFileOf(document);
    std::error_code error;
    if (!fs::exists(owner, error)) return;
    std::string bytes;
    try {
        bytes = readFile(owner, kMaxLockBytes);
    } catch (const FileReadError&) {
    }
    const std::string who = officeOwnerName(bytes);
    const std::string name = utf8FromPath(document.filename());
    throw DocumentHeldError(name + " is open in Excel or Visio by " + (who.empty() ? "another user" : who) + whatToDo(owner),
                            {.file = name, .program = "Excel or Visio", .holder = who, .lockFile = utf8FromPath(owner)});
}

void refuseLibreOfficeLock(const fs::path& document, const fs::path& lock) {
    std::error_code error;
    if (!fs::exists(lock, error)) return;
    std::string bytes;
    try {
        bytes = readFile(lock, kMaxLockBytes);
    } catch (const FileReadError&) {
        bytes = "?";  // another user's, unreadable
    }
    if (anotherProgramsLock(bytes)) refuseHeldByLibreOffice(document, lock, bytes);
}

// What other programs keep beside the document, and beside the file it
// names when it is a symbolic link (where a program that opened that file
// keeps them); ours goes beside the file.
fs::path refuseOtherPrograms(const fs::path& document) {
    refuseOfficeOwner(document);
    const fs::path file = linkedFile(document);
    if (file != document) {
        refuseOfficeOwner(file);
        refuseLibreOfficeLock(document, libreOfficeLockOf(document));
    }
    return libreOfficeLockOf(file);
}

std::string escaped(std::string_view field) {
    std::string text;
    for (char c : field) {
        if (c == ',' || c == ';' || c == '\\') text += '\\';
        text += c;
    }
    return text;
}

std::string nowText() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    char text[32];
    return std::strftime(text, sizeof text, "%d.%m.%Y %H:%M", &local) ? text : "";
}

}  // namespace

fs::path libreOfficeLockOf(const fs::path& document) {
    return document.parent_path() / pathFromUtf8(".~lock." + utf8FromPath(document.filename()) + "#");
}

fs::path officeOwnerFileOf(const fs::path& document) {
    return document.parent_path() / pathFromUtf8("~$" + utf8FromPath(document.filename()));
}

std::optional<LockOwner> parseLibreOfficeLock(std::string_view bytes) {
    std::vector<std::string> fields(1);
    bool ended = false;
    for (size_t i = 0; i < bytes.size() && !ended; ++i) {
        const char c = bytes[i];
        if (c == '\\' && i + 1 < bytes.size()) {
            fields.back() += bytes[++i];
        } else if (c == ',') {
            fields.emplace_back();
        } else if (c == ';') {
            ended = true;
        } else {
            fields.back() += c;
        }
    }
    // The line opens with a comma: the first field is empty.
    if (!ended || fields.size() < 5 || !fields[0].empty()) return std::nullopt;
    LockOwner owner{fields[1], fields[2], fields[3], fields[4], fields.size() > 5 ? fields[5] : ""};
    return owner;
}

std::string libreOfficeLockText(const LockOwner& owner) {
    return "," + escaped(owner.fullName) + "," + escaped(owner.user) + "," + escaped(owner.host) + "," +
           escaped(owner.since) + "," + escaped(owner.profile) + ";";
}

std::string officeOwnerName(std::string_view bytes) {
    if (bytes.empty()) return {};
    const size_t length = static_cast<unsigned char>(bytes[0]);
    const std::string_view name = bytes.substr(1, length);
    return invalidUtf8At(name) == name.size() ? std::string(name) : Windows1251().toUtf8(name);
}

#ifdef _WIN32

// The lock file, with a byte far past its text locked: the text stays
// readable by LibreOffice while a second run's lock of that byte fails.
class DocumentLock::Held {
public:
    Held(HANDLE file, fs::path lock) : file_(file), lock_(std::move(lock)) {}
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    ~Held() {
        CloseHandle(file_);
        std::error_code ignored;
        fs::remove(lock_, ignored);
    }

private:
    HANDLE file_;
    fs::path lock_;
};

namespace {

OVERLAPPED farByte() {
    OVERLAPPED at{};
    at.Offset = 0x7fffffff;
    return at;
}

std::string ownLockText() {
    wchar_t user[256];
    DWORD userLength = 256;
    wchar_t host[256];
    DWORD hostLength = 256;
    const auto utf8 = [](const wchar_t* text, DWORD length) { return utf8FromPath(fs::path(std::wstring(text, length))); };
    const std::string userName = GetUserNameW(user, &userLength) ? utf8(user, userLength - 1) : "";
    const std::string hostName = GetComputerNameW(host, &hostLength) ? utf8(host, hostLength) : "";
    return libreOfficeLockText(
        {userName, userName, hostName, nowText(), std::string(kOurProfile) + std::to_string(GetCurrentProcessId())});
}

}  // namespace

DocumentLock DocumentLock::acquire(const fs::path& document, std::chrono::milliseconds patience) {
    const fs::path lock = refuseOtherPrograms(document);
    HANDLE file = INVALID_HANDLE_VALUE;
    waitForLock(document, patience, [&] {
        refuseLibreOfficeLock(document, lock);
        file = CreateFileW(lock.c_str(), GENERIC_READ | GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_HIDDEN, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            const std::string cause = std::system_category().message(static_cast<int>(GetLastError()));
            throw OfficeLockError(errors::Kind::Io, utf8FromPath(document) + ": no lock file can be made beside it: " + cause,
                                  {.file = utf8FromPath(document), .cause = cause,
                                   .refused = errors::Facts::Refused::HoldingForChanges});
        }
        OVERLAPPED at = farByte();
        if (LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) return true;
        CloseHandle(file);
        return false;
    });
    const std::string text = ownLockText();
    DWORD written = 0;
    SetFilePointer(file, 0, nullptr, FILE_BEGIN);
    SetEndOfFile(file);
    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    return DocumentLock(std::make_unique<Held>(file, lock));
}

#else

namespace {

// The lock files held, for a Ctrl+C or a termination to remove on the way
// out: a handler may only call what is safe in it, so the names are kept
// as plain characters.
constexpr int kMaxHeld = 16;
constexpr size_t kMaxPath = 4096;
char heldNames[kMaxHeld][kMaxPath];
volatile std::sig_atomic_t heldInUse[kMaxHeld];
struct sigaction previousInterrupt, previousTerminate;

extern "C" void removeHeldAndEnd(int signal) {
    for (int k = 0; k < kMaxHeld; ++k)
        if (heldInUse[k]) ::unlink(heldNames[k]);
    ::sigaction(signal, signal == SIGINT ? &previousInterrupt : &previousTerminate, nullptr);
    ::raise(signal);
}

void watchSignals() {
    static bool watching = false;
    if (watching) return;
    watching = true;
    struct sigaction action{};
    action.sa_handler = removeHeldAndEnd;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    // A signal the process was started ignoring (a run in the background
    // of a shell ignores Ctrl+C) stays ignored.
    for (auto [signal, previous] : {std::pair{SIGINT, &previousInterrupt}, std::pair{SIGTERM, &previousTerminate}}) {
        ::sigaction(signal, nullptr, previous);
        if (previous->sa_handler != SIG_IGN) ::sigaction(signal, &action, nullptr);
    }
}

int rememberHeld(const fs::path& lock) {
    if (lock.native().size() >= kMaxPath) return -1;
    watchSignals();
    for (int k = 0; k < kMaxHeld; ++k) {
        if (heldInUse[k]) continue;
        std::memcpy(heldNames[k], lock.c_str(), lock.native().size() + 1);
        heldInUse[k] = 1;
        return k;
    }
    return -1;
}

std::string ownLockText() {
    std::string user, fullName;
    if (const passwd* entry = ::getpwuid(::getuid())) {
        user = entry->pw_name ? entry->pw_name : "";
        const std::string gecos = entry->pw_gecos ? entry->pw_gecos : "";
        fullName = gecos.substr(0, gecos.find(','));
    }
    char host[256] = {};
    if (::gethostname(host, sizeof host - 1) != 0) host[0] = 0;
    return libreOfficeLockText({fullName, user, host, nowText(), std::string(kOurProfile) + std::to_string(::getpid())});
}

std::string contentsOf(int fd) {
    std::string bytes(kMaxLockBytes, '\0');
    const ssize_t got = ::pread(fd, bytes.data(), bytes.size(), 0);
    bytes.resize(got > 0 ? static_cast<size_t>(got) : 0);
    return bytes;
}

bool sameFile(int fd, const fs::path& path) {
    struct stat opened{}, named{};
    return ::fstat(fd, &opened) == 0 && ::lstat(path.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
           opened.st_ino == named.st_ino;
}

}  // namespace

// flock() on the lock file: the system lets it go with the process, so a
// lock file of ours that no run holds was left by one that was killed.
class DocumentLock::Held {
public:
    Held(int fd, fs::path lock) : fd_(fd), lock_(std::move(lock)), slot_(rememberHeld(lock_)) {}
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    ~Held() {
        if (slot_ >= 0) heldInUse[slot_] = 0;
        // Removed while still held: a run waiting on it then finds the
        // file it holds gone and makes a new one.
        if (sameFile(fd_, lock_)) ::unlink(lock_.c_str());
        ::close(fd_);
    }

private:
    int fd_;
    fs::path lock_;
    int slot_;
};

DocumentLock DocumentLock::acquire(const fs::path& document, std::chrono::milliseconds patience) {
    const fs::path lock = refuseOtherPrograms(document);
    const std::string cannotOpen =
        utf8FromPath(document) + ": cannot be held for changes, no lock file can be made beside it: ";
    int fd = -1;
    waitForLock(document, patience, [&] {
        refuseLibreOfficeLock(document, lock);
        // Removed by the run that held it, the file locked is not the lock
        // file: a new one is made.
        fd = tryLockFile(lock, O_RDWR | O_CREAT | O_NOFOLLOW, document, cannotOpen,
                         errors::Facts::Refused::HoldingForChanges);
        return fd >= 0;
    });
    const std::string bytes = contentsOf(fd);
    if (anotherProgramsLock(bytes)) {
        ::close(fd);
        refuseHeldByLibreOffice(document, lock, bytes);
    }
    const std::string text = ownLockText();
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, text.data(), text.size(), 0) != static_cast<ssize_t>(text.size())) {
        const std::string why = std::generic_category().message(errno);
        ::unlink(lock.c_str());
        ::close(fd);
        throw OfficeLockError(errors::Kind::Io, utf8FromPath(document) + ": cannot write its lock file: " + why,
                              {.file = utf8FromPath(document), .cause = why,
                               .refused = errors::Facts::Refused::WritingTheLockFile});
    }
    return DocumentLock(std::make_unique<Held>(fd, lock));
}

#endif

DocumentLock::DocumentLock(std::unique_ptr<Held> held) : held_(std::move(held)) {}
DocumentLock::DocumentLock(DocumentLock&&) noexcept = default;
DocumentLock& DocumentLock::operator=(DocumentLock&&) noexcept = default;
DocumentLock::~DocumentLock() = default;

}  // namespace cabledraw::platform
