#include "platform/file_commit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "platform/temporary_names.h"
#include "support/file_bytes.h"

namespace cabledraw::platform {
namespace {

namespace fs = std::filesystem;

// A fresh folder of this test's own, removed afterwards.
class FileCommitTest : public ::testing::Test {
protected:
    FileCommitTest()
        : folder_(fs::temp_directory_path() /
                  (std::string("cabledraw-file-commit-") +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    ~FileCommitTest() override {
        std::error_code ignored;
        for (const auto& entry : fs::recursive_directory_iterator(folder_, ignored))
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(folder_, ignored);
    }

    fs::path file(const std::string& name) const { return folder_ / name; }
    void write(const std::string& name, const std::string& bytes) const {
        std::ofstream(file(name), std::ios::binary) << bytes;
    }
    std::string read(const std::string& name) const { return cabledraw::testing::readFile(file(name)); }
    std::set<std::string> names() const {
        std::set<std::string> result;
        for (const auto& entry : fs::directory_iterator(folder_)) result.insert(entry.path().filename().string());
        return result;
    }

    fs::path folder_;
};

TEST_F(FileCommitTest, ReplacesEveryTargetKeepingItsModeAndLeavesNoTemporary) {
    write("a.json", "old a");
    fs::permissions(file("a.json"), fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
    const fs::perms before = fs::status(file("a.json")).permissions();

    // Several megabytes and some, each of them told apart: written in pieces,
    // every piece in its place.
    std::string large(3 * (1 << 20) + 7, '\0');
    for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>((i * 2654435761u) >> 24);
    FileCommit commit;
    commit.stage(file("a.json"), "new a");
    commit.stage(file("b.json"), large);
    EXPECT_EQ(read("a.json"), "old a") << "nothing is replaced before commit()";
    commit.commit();

    EXPECT_EQ(read("a.json"), "new a");
    EXPECT_TRUE(read("b.json") == large);
    EXPECT_EQ(fs::status(file("a.json")).permissions(), before);
    EXPECT_EQ(names(), (std::set<std::string>{"a.json", "b.json"}));
}

#ifndef _WIN32
// A link is saved through, into the file it names; a hard link keeps the old
// contents, the saved file being a new one; the owner and group stay where
// the process may give them.
TEST_F(FileCommitTest, ALinkStaysALinkAndTheFileItNamesIsSavedKeepingItsOwner) {
    fs::create_directories(file("real"));
    write("real/j.xlsx", "old");
    fs::create_symlink("real/j.xlsx", file("link.xlsx"));
    fs::create_symlink("link.xlsx", file("link-to-link.xlsx"));
    fs::create_hard_link(file("real/j.xlsx"), file("hard.xlsx"));
    const bool administrator = ::geteuid() == 0;
    if (administrator) {
        ASSERT_EQ(::chown(file("real/j.xlsx").c_str(), 65534, 65534), 0);
    }

    for (const char* through : {"link.xlsx", "link-to-link.xlsx"}) {
        FileCommit commit;
        commit.stage(file(through), std::string("new through ") + through);
        commit.commit();
        EXPECT_TRUE(fs::is_symlink(file("link.xlsx")));
        EXPECT_EQ(fs::read_symlink(file("link.xlsx")), "real/j.xlsx");
        EXPECT_EQ(read("real/j.xlsx"), std::string("new through ") + through);
    }
    EXPECT_TRUE(fs::is_symlink(file("link-to-link.xlsx")));
    EXPECT_EQ(read("hard.xlsx"), "old");
    EXPECT_EQ(names(), (std::set<std::string>{"real", "link.xlsx", "link-to-link.xlsx", "hard.xlsx"}));
    struct stat saved{};
    ASSERT_EQ(::stat(file("real/j.xlsx").c_str(), &saved), 0);
    if (administrator) {
        EXPECT_EQ(saved.st_uid, 65534u);
        EXPECT_EQ(saved.st_gid, 65534u);
    } else {
        EXPECT_EQ(saved.st_uid, ::geteuid());
    }
}
#endif

TEST_F(FileCommitTest, AFailedStageLeavesEveryFileAsItWasAndNoTemporary) {
    write("a.json", "old a");
    write("b.json", "old b");
    fs::permissions(file("b.json"), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read,
                    fs::perm_options::replace);
    const fs::perms readOnly = fs::status(file("b.json")).permissions();
    {
        FileCommit commit;
        commit.stage(file("a.json"), "new a");
        try {
            commit.stage(file("b.json"), "new b");
            FAIL() << "a read-only file was staged";
        } catch (const FileCommitError& e) {
            EXPECT_NE(std::string(e.what()).find("b.json"), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(read("a.json"), "old a");
    EXPECT_EQ(read("b.json"), "old b");
    EXPECT_EQ(fs::status(file("b.json")).permissions(), readOnly);
    EXPECT_EQ(names(), (std::set<std::string>{"a.json", "b.json"}));
}

TEST_F(FileCommitTest, AFailedRenameRemovesTheTemporariesLeftAndSaysWhatKeptItsContents) {
    write("a.json", "old a");
    write("b.json", "old b");
    FileCommit commit;
    commit.stage(file("a.json"), "new a");
    commit.stage(file("b.json"), "new b");
    commit.stage(file("c.json"), "new c");
    // b.json turns into a folder with something in it, which no file replaces.
    fs::remove(file("b.json"));
    fs::create_directories(file("b.json") / "inside");
    try {
        commit.commit();
        FAIL() << "a file replaced a folder";
    } catch (const FileCommitError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("b.json keeps its old contents"), std::string::npos) << message;
        EXPECT_NE(message.find("c.json is not written"), std::string::npos) << message;
        EXPECT_EQ(message.find("a.json"), std::string::npos) << message;
    }
    EXPECT_EQ(read("a.json"), "new a");
    EXPECT_EQ(names(), (std::set<std::string>{"a.json", "b.json"}));
}

TEST_F(FileCommitTest, StagingIntoAMissingFolderFailsNamingTheTarget) {
    FileCommit commit;
    try {
        commit.stage(file("no-such-folder") / "x.json", "x");
        FAIL() << "staged into a missing folder";
    } catch (const FileCommitError& e) {
        EXPECT_NE(std::string(e.what()).find("x.json"), std::string::npos) << e.what();
    }
}

TEST_F(FileCommitTest, CommitsOfOneTargetUseTheirOwnTemporariesAndEachLeavesAWholeFile) {
    FileCommit first, second, abandoned;
    first.stage(file("a.json"), std::string(5000, '1'));
    second.stage(file("a.json"), std::string(3000, '2'));
    abandoned.stage(file("a.json"), "never");
    EXPECT_EQ(names().size(), 3u) << "three temporaries of their own";
    second.commit();
    first.commit();
    EXPECT_EQ(read("a.json"), std::string(5000, '1'));
    EXPECT_EQ(names().size(), 2u) << "the abandoned commit's temporary is still staged";
}

TEST_F(FileCommitTest, AnAbandonedCommitRemovesItsTemporaries) {
    write("a.json", "old a");
    {
        FileCommit commit;
        commit.stage(file("a.json"), "new a");
        commit.stage(file("b.json"), "new b");
    }
    EXPECT_EQ(read("a.json"), "old a");
    EXPECT_EQ(names(), (std::set<std::string>{"a.json"}));
}

// No process has this number: Linux's numbers stay far below it, and
// Windows' are multiples of four.
constexpr const char* kNoProcess = "2147483647";

TEST_F(FileCommitTest, ASaveRemovesTheTemporariesOfItsTargetThatAKilledRunLeft) {
    const std::string ours = temporaryName(file("a.json")).filename().string();
    const std::set<std::string> kept = {
        ours,                                           // a commit of this process, still staged
        std::string("b.json.~") + kNoProcess + "-0-1.tmp",  // another target's
        std::string("a.json.~") + kNoProcess + "-0.tmp",    // not a name of ours
        "a.json.~lock.tmp",
    };
    for (const std::string& name : kept) write(name, "x");
    write(std::string("a.json.~") + kNoProcess + "-0-123.tmp", "left by a killed run");

    FileCommit commit;
    commit.stage(file("a.json"), "new a");
    commit.commit();

    std::set<std::string> expected = kept;
    expected.insert("a.json");
    EXPECT_EQ(names(), expected);
}

}  // namespace
}  // namespace cabledraw::platform
