#pragma once
// A workbook or drawing held for changes, as office programs hold their
// documents from one another: the lock file LibreOffice keeps beside a
// document (".~lock.NAME#") and the owner file of Excel and Visio ("~$NAME")
// say another program has it open; while a run holds a document it keeps a
// lock file of its own in LibreOffice's format beside it, so that LibreOffice
// tells its user the file is in use. The lock file is never replaced by a
// save of the document, so the document stays held from opening to the end.

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "errors/error.h"
#include "platform/file_lock.h"

namespace cabledraw::platform {

// Another program has the document open; nothing of it has been read.
class DocumentHeldError : public errors::Error {
public:
    DocumentHeldError(const std::string& what, errors::Facts facts) : Error(errors::Kind::Held, what, std::move(facts)) {}
};

// ".~lock.NAME#" and "~$NAME" beside `document`.
std::filesystem::path libreOfficeLockOf(const std::filesystem::path& document);
std::filesystem::path officeOwnerFileOf(const std::filesystem::path& document);

// The fields of a lock file in LibreOffice's format
// (",Full Name,user,host,18.12.2026 10:00,profile URL;", a backslash
// escaping a comma, semicolon or backslash); nothing when it is not one.
struct LockOwner {
    std::string fullName, user, host, since, profile;
};
std::optional<LockOwner> parseLibreOfficeLock(std::string_view bytes);
std::string libreOfficeLockText(const LockOwner& owner);
// The user an owner file of Excel or Visio names: its first byte is the
// length of the name that follows (in UTF-8, or the ANSI code page).
std::string officeOwnerName(std::string_view bytes);

class DocumentLock {
public:
    // Holds `document` (which need not exist yet) for this run. Fails with
    // DocumentHeldError, naming the file, who holds it and what to do, when
    // another program's lock is beside it; with OfficeInUseError ("the
    // office FILE is in use by another cabledraw run") when another run
    // holds it longer than `patience`; with OfficeLockError when no lock
    // file can be made beside it (a folder that cannot be written).
    static DocumentLock acquire(const std::filesystem::path& document,
                                std::chrono::milliseconds patience = kLockPatience);

    DocumentLock(DocumentLock&&) noexcept;
    DocumentLock& operator=(DocumentLock&&) noexcept;
    // Removes the lock file.
    ~DocumentLock();

    class Held;

private:
    explicit DocumentLock(std::unique_ptr<Held> held);

    std::unique_ptr<Held> held_;
};

}  // namespace cabledraw::platform
