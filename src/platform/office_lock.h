#pragma once
// One run at a time on an office: the folder of a simulated office (a
// workbook or drawing file is held by a DocumentLock). The lock is the
// system's, held on the path itself without changing it, and goes with the
// process however it ends.

#include <chrono>
#include <filesystem>
#include <memory>

#include "errors/error.h"

namespace cabledraw::platform {

// Another run holds the office; nothing of it has been read.
class OfficeInUseError : public errors::Error {
public:
    explicit OfficeInUseError(const std::string& what) : Error(errors::Kind::InUse, what) {}
};

// A lock that cannot be taken for another reason: the path is missing
// (Missing), or the system refuses it (Io).
class OfficeLockError : public errors::Error {
public:
    OfficeLockError(errors::Kind kind, const std::string& what) : Error(kind, what) {}
};

class OfficeLock {
public:
    // How long a run waits for another to finish with the office.
    static constexpr std::chrono::milliseconds kPatience{5000};

    // Takes the exclusive lock on `office` (a folder or a file), waiting up
    // to `patience` while another run holds it; then fails with
    // OfficeInUseError "the office DIR is in use by another cabledraw run",
    // DIR as given.
    static OfficeLock acquire(const std::filesystem::path& office, std::chrono::milliseconds patience = kPatience);

    OfficeLock(OfficeLock&&) noexcept;
    OfficeLock& operator=(OfficeLock&&) noexcept;
    ~OfficeLock();

    class Held;

private:
    explicit OfficeLock(std::unique_ptr<Held> held);

    std::unique_ptr<Held> held_;
};

}  // namespace cabledraw::platform
