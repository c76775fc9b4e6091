// A document held for changes as office programs hold theirs: another
// program's lock refuses it, ours is in LibreOffice's format, and a second
// run waits for the first.

#include "platform/document_lock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#ifndef _WIN32
#include <unistd.h>
#endif

#include "support/file_bytes.h"

namespace cabledraw::platform {
namespace {

namespace fs = std::filesystem;
using cabledraw::testing::readFile;
using std::chrono::milliseconds;

// Checks how DocumentLock treats lock files beside a document, and how the text of such files is
// read and written. The fixture gives each test a folder named after it, with w.xlsx inside; a
// test puts a lock file there or lets acquire make one, then looks at the exception and the bytes
// on disk. A lock lasts as long as its DocumentLock object, so tests let go by resetting an
// optional. The test of the parsers works on strings alone and needs no folder.
class DocumentLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("cabledraw-document-lock-" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that died before TearDown leaves its folder, and an old lock file in it would
        // change what acquire finds.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        std::ofstream(document(), std::ios::binary) << "PK bytes";
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path document() const { return folder_ / "w.xlsx"; }
    // Must follow the name in document(): the tests both plant a foreign lock here and expect
    // acquire to write its own here.
    fs::path lockFile() const { return folder_ / ".~lock.w.xlsx#"; }

    fs::path folder_;
};

TEST(LockFiles, LibreOfficesLinesAndOfficesOwnerFilesAreReadAsTheyAreWritten) {
    // The line starts with a comma, so its first field is empty and the full name is the second of
    // six; the semicolon ends the last.
    const auto owner =
        parseLibreOfficeLock(",Ирина Петрова,ipetrova,otherhost,18.12.2026 10:00,file:///home/ipetrova/.config/libreoffice/4;");
    ASSERT_TRUE(owner);
    EXPECT_EQ(owner->fullName, "Ирина Петрова");
    EXPECT_EQ(owner->user, "ipetrova");
    EXPECT_EQ(owner->host, "otherhost");
    EXPECT_EQ(owner->since, "18.12.2026 10:00");
    EXPECT_EQ(owner->profile, "file:///home/ipetrova/.config/libreoffice/4");

    // The name holds the format's own comma and semicolon, and a backslash. It comes back whole
    // only if the writer escapes them and the reader undoes it.
    const LockOwner awkward{"Петров, И.; отдел\\2", "p", "h", "t", "cabledraw:1"};
    const auto back = parseLibreOfficeLock(libreOfficeLockText(awkward));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->fullName, awkward.fullName);
    EXPECT_EQ(back->profile, awkward.profile);
    // The third has five fields, lacking the empty one in front; the last has only three.
    for (const char* notALock : {"", "no commas at all", "Ирина,ipetrova,host,time,url;", ",a,b;"})
        EXPECT_FALSE(parseLibreOfficeLock(notALock)) << notALock;

    // The first byte is the name's length, 5 here; the padding after it must not reach the result.
    EXPECT_EQ(officeOwnerName(std::string("\x05") + "irina" + std::string(48, ' ')), "irina");
    EXPECT_EQ(officeOwnerName(std::string("\x05") + "\xC8\xF0\xE8\xED\xE0"), "Ирина");  // the ANSI code page
    // Here the length counts UTF-8 bytes: five Cyrillic letters of two bytes each make 10.
    EXPECT_EQ(officeOwnerName("\x0A" "Ирина"), "Ирина");
    EXPECT_EQ(officeOwnerName(""), "");
}

TEST_F(DocumentLockTest, AnotherProgramsLockRefusesTheDocumentNamingWhoHoldsItAndIsLeftAlone) {
    const struct {
        fs::path file;
        std::string bytes;
        std::string message;
    } cases[] = {
        {lockFile(), ",Ирина Петрова,ipetrova,otherhost,18.12.2026 10:00,file:///home/ipetrova/.config/libreoffice/4;",
         "w.xlsx is open in LibreOffice by Ирина Петрова (ipetrova on otherhost since 18.12.2026 10:00): close it "
         "there, then run again; if no program has it open (one that crashed left its lock), remove " +
             lockFile().string()},
        {folder_ / "~$w.xlsx", std::string("\x05") + "irina" + std::string(48, ' '),
         "w.xlsx is open in Excel or Visio by irina: close it there, then run again; if no program has it open (one "
         "that crashed left its lock), remove " +
             (folder_ / "~$w.xlsx").string()},
        {lockFile(), "garbage", "w.xlsx is open in another program (its lock file cannot be read)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.filename().string() + " " + c.bytes);
        { std::ofstream(c.file, std::ios::binary) << c.bytes; }
        try {
            (void)DocumentLock::acquire(document(), milliseconds(0));
            ADD_FAILURE() << "held";
        } catch (const DocumentHeldError& e) {
            // Only the start is compared, so a case may give just the beginning of its message, as
            // the unreadable lock does.
            EXPECT_EQ(std::string(e.what()).substr(0, c.message.size()), c.message);
        }
        EXPECT_EQ(readFile(c.file), c.bytes);
        // The first and third cases share a path, and a lock left from one case could refuse the
        // next for the wrong reason.
        fs::remove(c.file);
    }
    EXPECT_EQ(readFile(document()), "PK bytes");
}

TEST_F(DocumentLockTest, OurLockIsLibreOfficesFormatHeldUntilLetGoAndALeftOneIsTakenOver) {
    // Held in an optional so that reset() can end the lock in the middle of the test.
    std::optional<DocumentLock> held = DocumentLock::acquire(document());
    const auto owner = parseLibreOfficeLock(readFile(lockFile()));
    ASSERT_TRUE(owner) << readFile(lockFile());
    EXPECT_FALSE(owner->user.empty());
    EXPECT_FALSE(owner->host.empty());
    // The time differs from run to run, so only its length is checked: 16 characters.
    EXPECT_EQ(owner->since.size(), std::string("18.12.2026 10:00").size()) << owner->since;
    // rfind from position 0 is a test for a prefix. The same prefix marks the abandoned lock
    // written further down.
    EXPECT_EQ(owner->profile.rfind("cabledraw:", 0), 0u) << owner->profile;

    // A steady clock, since a change of the system time during the wait would spoil the measure.
    const auto start = std::chrono::steady_clock::now();
    try {
        (void)DocumentLock::acquire(document(), milliseconds(300));
        ADD_FAILURE() << "held twice";
    } catch (const OfficeInUseError& e) {
        EXPECT_EQ(std::string(e.what()), "the office " + document().string() + " is in use by another cabledraw run");
    }
    EXPECT_GE(std::chrono::steady_clock::now() - start, milliseconds(300)) << "gave up without waiting";
    held.reset();
    EXPECT_FALSE(fs::exists(lockFile()));

    // A lock of ours that no run holds is one a killed run left.
    std::ofstream(lockFile()) << libreOfficeLockText({"", "someone", "host", "01.01.2027 00:00", "cabledraw:1"});
    // With no time to wait, the takeover has to succeed at once, even though the lock names
    // another user and host.
    EXPECT_NO_THROW(held = DocumentLock::acquire(document(), milliseconds(0)));
    held.reset();
    EXPECT_FALSE(fs::exists(lockFile()));
    EXPECT_EQ(readFile(document()), "PK bytes");
}

#ifndef _WIN32
TEST_F(DocumentLockTest, AFolderWhereNoLockFileCanBeMadeIsRefused) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into any folder";
    // Without write permission the folder can still be listed and entered, but no file can be
    // created in it.
    fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_THROW((void)DocumentLock::acquire(document(), milliseconds(0)), OfficeLockError);
    // TearDown cannot delete w.xlsx until the folder is writable again. EXPECT_THROW, unlike
    // ASSERT_THROW, lets the test reach this line after a failure.
    fs::permissions(folder_, fs::perms::owner_all);
}
#endif

}  // namespace
}  // namespace cabledraw::platform
