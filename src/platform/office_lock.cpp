#include "platform/office_lock.h"

#include <cstdint>
#include <mutex>
#include <set>
#include <string>
#include <system_error>
#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

#include "platform/utf8_path.h"

namespace cabledraw::platform {

#ifdef _WIN32

// A named mutex of the office's full path: the file or folder itself stays
// untouched and free to be replaced, and the system lets the mutex go with
// the process. A mutex is its own thread's again; the keys this process
// holds make a second lock of the same office in the process fail too.
class OfficeLock::Held {
public:
    Held(HANDLE mutex, std::wstring key) : mutex_(mutex), key_(std::move(key)) {}
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    ~Held() {
        ReleaseMutex(mutex_);
        CloseHandle(mutex_);
        std::lock_guard guard(heldLock());
        held().erase(key_);
    }

    static std::mutex& heldLock() {
        static std::mutex lock;
        return lock;
    }
    static std::set<std::wstring>& held() {
        static std::set<std::wstring> keys;
        return keys;
    }

private:
    HANDLE mutex_;
    std::wstring key_;
};

namespace {

// FNV-1a of the full path, case folded as the file system folds names.
std::wstring mutexName(const std::filesystem::path& office) {
    std::wstring path = std::filesystem::weakly_canonical(std::filesystem::absolute(office)).wstring();
    CharUpperBuffW(path.data(), static_cast<DWORD>(path.size()));
    std::uint64_t hash = 1469598103934665603ull;
    for (wchar_t c : path) {
        hash ^= static_cast<std::uint16_t>(c);
        hash *= 1099511628211ull;
    }
    wchar_t digits[17];
    for (int i = 15; i >= 0; --i, hash >>= 4) digits[i] = L"0123456789abcdef"[hash & 15];
    digits[16] = 0;
    return L"Local\\cabledraw-office-" + std::wstring(digits);
}

}  // namespace

OfficeLock OfficeLock::acquire(const std::filesystem::path& office, std::chrono::milliseconds patience) {
    std::error_code error;
    if (!std::filesystem::exists(office, error))
        throw OfficeLockError(errors::Kind::Missing, "cannot lock " + utf8FromPath(office) + ": it does not exist",
                              {.file = utf8FromPath(office)});
    const std::wstring key = mutexName(office);
    {
        std::lock_guard guard(Held::heldLock());
        if (!Held::held().insert(key).second) throw OfficeInUseError(office);
    }
    HANDLE mutex = CreateMutexW(nullptr, FALSE, key.c_str());
    const DWORD wait = mutex ? WaitForSingleObject(mutex, static_cast<DWORD>(patience.count())) : WAIT_FAILED;
    if (wait == WAIT_OBJECT_0 || wait == WAIT_ABANDONED) return OfficeLock(std::make_unique<Held>(mutex, key));
    if (mutex) CloseHandle(mutex);
    {
        std::lock_guard guard(Held::heldLock());
        Held::held().erase(key);
    }
    if (wait == WAIT_TIMEOUT) throw OfficeInUseError(office);
    throw OfficeLockError(errors::Kind::Io, "cannot lock " + utf8FromPath(office) + ": " +
                          std::system_category().message(static_cast<int>(GetLastError())));
}

#else

// The file lock on the path itself, opened for reading: it changes nothing
// in the file or folder.
class OfficeLock::Held {
public:
    explicit Held(int fd) : fd_(fd) {}
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    ~Held() { ::close(fd_); }

private:
    int fd_;
};

OfficeLock OfficeLock::acquire(const std::filesystem::path& office, std::chrono::milliseconds patience) {
    const std::string cannotOpen = "cannot lock " + utf8FromPath(office) + ": ";
    int fd = -1;
    waitForLock(office, patience, [&] {
        fd = tryLockFile(office, O_RDONLY | O_NONBLOCK, office, cannotOpen);
        return fd >= 0;
    });
    return OfficeLock(std::make_unique<Held>(fd));
}

#endif

OfficeLock::OfficeLock(std::unique_ptr<Held> held) : held_(std::move(held)) {}
OfficeLock::OfficeLock(OfficeLock&&) noexcept = default;
OfficeLock& OfficeLock::operator=(OfficeLock&&) noexcept = default;
OfficeLock::~OfficeLock() = default;

}  // namespace cabledraw::platform
