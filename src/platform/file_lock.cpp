/*
 * Turns single tries at a file's lock into a wait with a limit. Outside Windows, tryLockFile makes
 * one try that does not block: it returns a descriptor, or -1 for a result worth trying again.
 * waitForLock repeats whatever attempt it is given until that returns true or patience runs out.
 * An exception from the attempt, such as OfficeLockError, passes through it and ends the wait at
 * once.
 */
#include "platform/file_lock.h"

#include <cerrno>
#include <system_error>
#include <thread>
#ifndef _WIN32
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "platform/utf8_path.h"

namespace cabledraw::platform {

namespace {

constexpr std::chrono::milliseconds kRetryEvery{50};

}  // namespace

OfficeInUseError::OfficeInUseError(const std::filesystem::path& held)
    : Error(errors::Kind::InUse, "the office " + utf8FromPath(held) + " is in use by another cabledraw run",
            {.file = utf8FromPath(held)}) {}

void waitForLock(const std::filesystem::path& held, std::chrono::milliseconds patience,
                 const std::function<bool()>& attempt) {
    // The deadline is tested only after a failed attempt, so the last try may come after it: with
    // a patience of 120 ms, tries fall at about 0, 50, 100 and 150 ms.
    const auto giveUp = std::chrono::steady_clock::now() + patience;
    while (!attempt()) {
        if (std::chrono::steady_clock::now() >= giveUp) throw OfficeInUseError(held);
        std::this_thread::sleep_for(kRetryEvery);
    }
}

#ifndef _WIN32

int tryLockFile(const std::filesystem::path& path, int openFlags, const std::filesystem::path& held,
                const std::string& cannotOpen, errors::Facts::Refused refused) {
    // Without O_CLOEXEC a program started from this process would inherit the descriptor and could
    // keep the lock held after this run ends.
    const int fd = ::open(path.c_str(), openFlags | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0) {
        const std::string cause = std::generic_category().message(errno);
        throw OfficeLockError(errno == ENOENT ? errors::Kind::Missing : errors::Kind::Io, cannotOpen + cause,
                              {.file = utf8FromPath(held), .cause = cause, .refused = refused});
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, because close may overwrite errno.
        const int failure = errno;
        ::close(fd);
        if (failure == EWOULDBLOCK || failure == EINTR) return -1;
        throw OfficeLockError(errors::Kind::Io,
                              "cannot lock " + utf8FromPath(held) + ": " + std::generic_category().message(failure));
    }
    // A file replaced by a rename, or removed, while we waited is not the
    // one the path names now: the lock must be on that one. A path opened
    // without following a link is compared without following one.
    struct stat locked{}, named{};
    const bool follows = (openFlags & O_NOFOLLOW) == 0;
    // If the path named inode 12 when opened and names inode 15 now, the lock on 12 would not
    // exclude a run that locks 15. On a match the caller owns the descriptor, and closing it gives
    // up the lock.
    if (::fstat(fd, &locked) == 0 && (follows ? ::stat(path.c_str(), &named) : ::lstat(path.c_str(), &named)) == 0 &&
        locked.st_dev == named.st_dev && locked.st_ino == named.st_ino)
        return fd;
    ::close(fd);
    return -1;
}

#endif

}  // namespace cabledraw::platform
