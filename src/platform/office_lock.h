#pragma once
// One run at a time on an office: the folder of a simulated office (a
// workbook or drawing file is held by a DocumentLock). The lock is the
// system's, held on the path itself without changing it (a file lock where
// the system locks folders, a named mutex of the path where it does not),
// and goes with the process however it ends.

#include <chrono>
#include <filesystem>
#include <memory>

#include "platform/file_lock.h"

namespace cabledraw::platform {

class OfficeLock {
public:
    // Takes the exclusive lock on `office` (a folder or a file), waiting up
    // to `patience` while another run holds it; then fails with
    // OfficeInUseError "the office DIR is in use by another cabledraw run",
    // DIR as given.
    static OfficeLock acquire(const std::filesystem::path& office, std::chrono::milliseconds patience = kLockPatience);

    OfficeLock(OfficeLock&&) noexcept;
    OfficeLock& operator=(OfficeLock&&) noexcept;
    ~OfficeLock();

    class Held;

private:
    explicit OfficeLock(std::unique_ptr<Held> held);

    std::unique_ptr<Held> held_;
};

}  // namespace cabledraw::platform
