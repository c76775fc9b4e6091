// The drawing file a run works on is held by it for the run's length,
// across the saves that replace it.

#include "sim/vsdx/drawing_files.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "drawing_fixture.h"
#include "platform/document_lock.h"
#include "sim/package/package.h"
#include "sim/package/xml_part.h"
#include "support/file_bytes.h"

namespace cabledraw::sim::vsdx {
namespace {

bool heldByAnotherRun(const std::filesystem::path& file) {
    try {
        platform::DocumentLock::acquire(file, std::chrono::milliseconds(0));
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
        DrawingFiles files(*visio_, options);
        if (existed) {
            EXPECT_TRUE(heldByAnotherRun(file));
            files.openDrawing();
        } else {
            makeDrawing(1);
        }
        for (int save = 1; save <= 2; ++save) {
            app()->object("ActiveDocument")->object("Pages")->call("Add", {});
            ASSERT_EQ(files.save(), std::vector<std::filesystem::path>{file});
            EXPECT_TRUE(heldByAnotherRun(file)) << "after save " << save;
        }
    }
}

namespace fs = std::filesystem;

// The drawing file `name` given to a run.
DrawingFileOptions drawingFile(const fs::path& file, const fs::path& programFolder) {
    DrawingFileOptions options;
    options.drawing = file;
    options.programFolder = programFolder;
    return options;
}

// Another program saves as editors do: a new file renamed over the old one.
void saveAsAnotherProgram(const fs::path& file, const std::string& bytes) {
    const fs::path copy = file.string() + ".other";
    { std::ofstream(copy, std::ios::binary) << bytes; }
    fs::rename(copy, file);
}

TEST_F(DrawingTest, ADrawingAnotherProgramSavedOrRemovedIsNotWrittenOver) {
    makeDrawing(1);
    const fs::path file = save("d.vsdx");
    const std::string original = readFile(file);
    const struct {
        const char* name;
        int savesFirst;  // of this run, before the other program's
        bool removes;
    } cases[] = {{"saved over before the first save", 0, false},
                 {"saved over after a save", 1, false},
                 {"removed", 1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        { std::ofstream(file, std::ios::binary | std::ios::trunc) << original; }
        state().documents.resize(1);  // the stencil alone
        state().activeDocument = nullptr;
        DrawingFiles files(*visio_, drawingFile(file, folder_));
        files.openDrawing();
        for (int k = 0; k < c.savesFirst; ++k) {
            app()->object("ActiveDocument")->object("Pages")->call("Add", {});
            ASSERT_EQ(files.save().size(), 1u);
        }
        if (c.removes)
            fs::remove(file);
        else
            saveAsAnotherProgram(file, "the other program's");
        app()->object("ActiveDocument")->object("Pages")->call("Add", {});
        try {
            files.save();
            ADD_FAILURE() << "saved over it";
        } catch (const platform::DocumentGuardError& e) {
            EXPECT_EQ(std::string(e.what()),
                      file.string() + ": the file changed since it was read (another program saved it?): not saved over it");
        }
        if (c.removes)
            EXPECT_FALSE(fs::exists(file));
        else
            EXPECT_EQ(readFile(file), "the other program's");
    }

    // A drawing file that was not there when the run began, and is now.
    const fs::path later = folder_ / "later.vsdx";
    DrawingFiles files(*visio_, drawingFile(later, folder_));
    makeDrawing(1);
    saveAsAnotherProgram(later, "the other program's");
    EXPECT_THROW(files.save(), platform::DocumentGuardError);
    EXPECT_EQ(readFile(later), "the other program's");
}

TEST_F(DrawingTest, OnlyADrawingThatChangedSinceItWasOpenedOrSavedIsWritten) {
    makeDrawing(1);
    const fs::path file = save("d.vsdx");
    state().documents.resize(1);
    state().activeDocument = nullptr;
    DrawingFiles files(*visio_, drawingFile(file, folder_));
    files.openDrawing();
    EXPECT_EQ(files.save(), std::vector<fs::path>{}) << "opened and not changed";
    drop("Рамка");
    EXPECT_EQ(files.save(), std::vector<fs::path>{file});
    const auto saved = fs::last_write_time(file);
    EXPECT_EQ(files.save(), std::vector<fs::path>{}) << "saved and not changed since";
    EXPECT_EQ(fs::last_write_time(file), saved);
    drawing().pages[0]->shapes.back()->cells.setFormula("PinX", "10 mm");
    EXPECT_EQ(files.save(), std::vector<fs::path>{file}) << "a cell changed";
}

// In the window each "Нарисовать" saves: every save writes the document as
// it is now, each part and master once.
TEST_F(DrawingTest, SavingADrawingOpenedFromAFileAgainAndAgainAddsEachPartAndMasterOnce) {
    makeDrawing(1);  // its masters: the frame and the first title block
    const fs::path file = save("d.vsdx");
    state().documents.resize(1);
    state().activeDocument = nullptr;
    DrawingFiles files(*visio_, drawingFile(file, folder_));
    files.openDrawing();
    for (int save = 1; save <= 3; ++save) {
        SCOPED_TRACE("save " + std::to_string(save));
        app()->object("ActiveDocument")->object("Pages")->call("Add", {});
        drop("Рамка");
        drop("Основная надпись ф6");
        ASSERT_EQ(files.save().size(), 1u);

        const auto package = package::Package::fromBytes(readFile(file));
        const auto count = [&](const std::string& part, const char* element) {
            pugi::xml_document xml;
            package::parseXmlPart(xml, part, package.read(part));
            size_t n = 0;
            for (auto node : xml.document_element().children(element)) n += node ? 1 : 0;
            return n;
        };
        size_t pageParts = 0, masterParts = 0;
        for (const auto& name : package.partNames()) {
            if (name.starts_with("visio/pages/page") && name != "visio/pages/pages.xml") ++pageParts;
            if (name.starts_with("visio/masters/master") && name != "visio/masters/masters.xml") ++masterParts;
        }
        const size_t pages = 1 + save;
        EXPECT_EQ(count("visio/pages/pages.xml", "Page"), pages);
        EXPECT_EQ(pageParts, pages);
        EXPECT_EQ(count("visio/pages/_rels/pages.xml.rels", "Relationship"), pages);
        EXPECT_EQ(count("visio/masters/masters.xml", "Master"), 3u);
        EXPECT_EQ(masterParts, 3u);
        EXPECT_EQ(count("visio/masters/_rels/masters.xml.rels", "Relationship"), 3u);
        const auto reopened = openDocumentFile(file, visio::Document::Kind::Drawing, "d.vsdx");
        ASSERT_EQ(reopened->pages.size(), pages);
        for (size_t k = 1; k < pages; ++k) EXPECT_EQ(reopened->pages[k]->shapes.size(), 2u) << "page " << k + 1;
    }
}

// Create mode draws a new drawing over the file: it is held from the start
// but read only when the drawing is opened, once however often asked, and a
// new drawing saved over it unread is still not saved over another
// program's.
TEST_F(DrawingTest, TheDrawingFileIsReadOnlyWhenOpenedAndGuardedAlsoUnread) {
    const fs::path file = folder_ / "d.vsdx";
    const struct {
        const char* name;
        bool opens, anotherSaves;
    } cases[] = {{"opened", true, false}, {"replaced unread", false, false}, {"saved over by another", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        state().documents.resize(1);  // the stencil alone
        state().activeDocument = nullptr;
        makeDrawing(2);
        save("d.vsdx");
        state().documents.resize(1);
        state().activeDocument = nullptr;
        DrawingFiles files(*visio_, drawingFile(file, folder_));
        EXPECT_TRUE(heldByAnotherRun(file));
        EXPECT_EQ(state().documents.size(), 1u) << "read before it was opened";
        if (c.opens) {
            files.openDrawing();
            files.openDrawing();
            ASSERT_EQ(state().documents.size(), 2u);
            EXPECT_EQ(drawing().pages.size(), 2u);
            continue;
        }
        makeDrawing(1);
        if (c.anotherSaves) {
            saveAsAnotherProgram(file, "the other program's");
            EXPECT_THROW(files.save(), platform::DocumentGuardError);
            EXPECT_EQ(readFile(file), "the other program's");
        } else {
            EXPECT_EQ(files.save(), std::vector<fs::path>{file});
            EXPECT_EQ(openDocumentFile(file, visio::Document::Kind::Drawing, "d.vsdx")->pages.size(), 1u);
        }
    }
}

TEST_F(DrawingTest, ADrawingFileThatCouldNotBeSavedIsRefusedAtOpeningAndLeftAsItWas) {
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
        try {
            DrawingFiles files(*visio_, drawingFile(file, folder_));
            ADD_FAILURE() << "opened " << file;
        } catch (const platform::DocumentGuardError& e) {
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
