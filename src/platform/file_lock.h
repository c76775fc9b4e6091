#pragma once
// The exclusive lock the system keeps on an open file for the process that
// opened it, let go when the file is closed or the process ends however it
// ends: a lock no process holds was left by none, so there is no stale lock
// to tell apart. OfficeLock holds an office by it, DocumentLock a document
// by its lock file; both wait for another run the same way.

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "errors/error.h"

namespace cabledraw::platform {

// Another run holds the office or document; nothing of it has been read.
class OfficeInUseError : public errors::Error {
public:
    // "the office PATH is in use by another cabledraw run", PATH as given.
    explicit OfficeInUseError(const std::filesystem::path& held);
};

// A lock that cannot be taken for another reason: the path is missing
// (Missing), or the system refuses it (Io).
class OfficeLockError : public errors::Error {
public:
    OfficeLockError(errors::Kind kind, const std::string& what, errors::Facts facts = {})
        : Error(kind, what, std::move(facts)) {}
};

// How long a run waits for another to finish with what it holds.
inline constexpr std::chrono::milliseconds kLockPatience{5000};

// Calls `attempt` until it returns true (it has the lock), every 50 ms for
// `patience`, at least once; then fails with OfficeInUseError naming `held`.
void waitForLock(const std::filesystem::path& held, std::chrono::milliseconds patience,
                 const std::function<bool()>& attempt);

#ifndef _WIN32
// One try at the lock of the file at `path`, opened with `openFlags` (made
// 0644 with O_CREAT): the descriptor that holds it, or -1 when another
// process holds it or the path no longer names the file opened (replaced
// or removed meanwhile: try again). Fails with OfficeLockError: `cannotOpen`
// and the system's reason when it cannot be opened (what the system
// `refused` then, of HELD), "cannot lock HELD:" and the reason when it
// cannot be locked.
int tryLockFile(const std::filesystem::path& path, int openFlags, const std::filesystem::path& held,
                const std::string& cannotOpen, errors::Facts::Refused refused = errors::Facts::Refused::Other);
#endif

}  // namespace cabledraw::platform
