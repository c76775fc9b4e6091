// The drawing file a run works on is held by it for the run's length,
// across the saves that replace it.

#include "sim/vsdx/drawing_files.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "drawing_fixture.h"
#include "platform/office_lock.h"
#include "support/file_bytes.h"

namespace cabledraw::sim::vsdx {
namespace {

bool heldByAnotherRun(const std::filesystem::path& file) {
    try {
        platform::OfficeLock::acquire(file, std::chrono::milliseconds(0));
        return false;
    } catch (const platform::OfficeInUseError&) {
        return true;
    }
}

TEST_F(DrawingTest, TheDrawingFileStaysHeldAfterEachSave) {
    const auto file = folder_ / "d.vsdx";
    for (const bool existed : {false, true}) {
        SCOPED_TRACE(existed ? "opened from the file" : "made in the run");
        DrawingFileOptions options;
        options.drawing = file;
        options.programFolder = folder_;
        options.openDrawing = true;
        DrawingFiles files(*visio_, options);
        if (existed)
            EXPECT_TRUE(heldByAnotherRun(file));
        else
            makeDrawing(1);
        for (int save = 1; save <= 2; ++save) {
            ASSERT_EQ(files.save(), std::vector<std::filesystem::path>{file});
            EXPECT_TRUE(heldByAnotherRun(file)) << "after save " << save;
        }
    }
}

TEST_F(DrawingTest, ADrawingFileThatCouldNotBeSavedIsRefusedAtOpeningAndLeftAsItWas) {
    namespace fs = std::filesystem;
    std::ofstream(folder_ / "read-only.vsdx") << "kept";
    fs::permissions(folder_ / "read-only.vsdx", fs::perms::owner_read);
    fs::create_directory(folder_ / "folder.vsdx");
    const struct {
        fs::path file;
        std::string reason;
    } cases[] = {
        {folder_ / "read-only.vsdx", "the drawing is read-only"},
        {folder_ / "folder.vsdx", "is a folder, not a drawing file"},
        {folder_ / "missing" / "d.vsdx", "no such folder"},
    };
    const auto documents = state().documents;
    for (const auto& [file, reason] : cases) {
        DrawingFileOptions options;
        options.drawing = file;
        options.programFolder = folder_;
        options.openDrawing = true;
        try {
            DrawingFiles files(*visio_, options);
            ADD_FAILURE() << "opened " << file;
        } catch (const DrawingFileError& e) {
            EXPECT_EQ(std::string(e.what()), file.string() + ": " + reason);
        }
        EXPECT_EQ(state().documents, documents) << file;
    }
    EXPECT_EQ(cabledraw::testing::readFile(folder_ / "read-only.vsdx"), "kept");
    EXPECT_EQ(fs::status(folder_ / "read-only.vsdx").permissions(), fs::perms::owner_read);
    EXPECT_FALSE(fs::exists(folder_ / "missing"));
    fs::permissions(folder_ / "read-only.vsdx", fs::perms::owner_all);
}

}  // namespace
}  // namespace cabledraw::sim::vsdx
