// A document's guard tells another program's save from none, whether the
// run read the file, only found it, or found none.

#include "platform/document_guard.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/file_read.h"

namespace cabledraw::platform {
namespace {

namespace fs = std::filesystem;

fs::path scratch() {
    return fs::temp_directory_path() /
           ("cabledraw-document-guard-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
}

// Another program saves as editors do: a new file renamed over the old one;
// `sameLook`: one of the same size, its time of writing set to the old one's.
void saveAsAnotherProgram(const fs::path& file, const std::string& bytes, bool sameLook) {
    const fs::path copy = file.string() + ".other";
    std::ofstream(copy, std::ios::binary) << (sameLook ? std::string(fs::file_size(file), 'x') : bytes);
    if (sameLook) fs::last_write_time(copy, fs::last_write_time(file));
    fs::rename(copy, file);
}

TEST(DocumentGuard, RefusesASaveOnlyOverWhatAnotherProgramChanged) {
    const fs::path folder = scratch();
    const fs::path file = folder / "d.vsdx";
    const std::string changed = file.string() + ": the file changed since it was read (another program saved it?): not saved over it";
    const std::string appeared = file.string() + ": the file appeared since the run began (another program saved it?): not saved over it";
    const struct {
        const char* name;
        bool exists, reads, anotherSaves, sameLook;
        std::string refusal;  // none: the save may go over it
    } cases[] = {
        {"read, untouched", true, true, false, false, ""},
        {"read, saved over", true, true, true, false, changed},
        {"found unread, untouched", true, false, false, false, ""},
        {"found unread, saved over", true, false, true, false, changed},
        {"found unread, saved over by a file of its size and time", true, false, true, true, changed},
        {"none, still none", false, false, false, false, ""},
        {"none, made by another", false, false, true, false, appeared},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder);
        fs::create_directories(folder);
        if (c.exists) std::ofstream(file, std::ios::binary) << "the drawing as the run found it";
        DocumentGuard guard = DocumentGuard::hold(file, errors::Facts::Noun::Drawing, 1 << 20);
        if (c.reads) {
            EXPECT_EQ(guard.read(), "the drawing as the run found it");
        }
        if (c.anotherSaves) saveAsAnotherProgram(file, "the other program's", c.sameLook);
        try {
            guard.refuseChangedByAnother();
            EXPECT_EQ(c.refusal, "");
        } catch (const DocumentGuardError& e) {
            EXPECT_EQ(e.kind(), errors::Kind::Changed);
            EXPECT_EQ(std::string(e.what()), c.refusal);
        }
        // What the run saved there itself is no other program's.
        if (c.refusal.empty()) {
            std::ofstream(file, std::ios::binary | std::ios::trunc) << "the run's own";
            guard.saved(digestOf("the run's own"));
            EXPECT_NO_THROW(guard.refuseChangedByAnother());
        }
    }
    fs::remove_all(folder);
}

}  // namespace
}  // namespace cabledraw::platform
