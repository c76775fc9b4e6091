// The drawing file a run works on is held by it for the run's length,
// across the saves that replace it.

#include "sim/vsdx/drawing_files.h"

#include <gtest/gtest.h>

#include <chrono>

#include "drawing_fixture.h"
#include "platform/office_lock.h"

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

}  // namespace
}  // namespace cabledraw::sim::vsdx
