// The end of a run writes each of its outputs on its own: one that cannot
// be written costs the others nothing. (Workbook and drawing files are the
// Linux build's.)

#include "session/session.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "app/control_table.h"
#include "automation/dispatch.h"
#include "support/fake_machine.h"

#if defined(CABLEDRAW_HAVE_XLSX) && defined(CABLEDRAW_HAVE_VSDX)
namespace cabledraw::session {
namespace {

namespace fs = std::filesystem;
using automation::Variant;

TEST(SessionFinish, TheDrawingAndTheStateAreWrittenWhenTheWorkbookCannotBe) {
    const fs::path folder = fs::temp_directory_path() /
                            ("session-finish-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    fs::create_directories(folder);
    const fs::path workbook = folder / "journal.xlsx";
    fs::copy_file(fs::path(CABLEDRAW_SOURCE_DIR) / "samples/office/journal.xlsx", workbook);
    fs::create_directories(folder / "office");
    { std::ofstream(folder / "office" / "visio.json") << R"({"documents": []})"; }
    Options options;
    options.office = folder / "office";
    options.workbook = workbook;
    options.drawing = folder / "journal.vsdx";
    testing::FakeMachine machine;
    std::ostringstream out, err;
    int status = 0;
    {
        Session session(options, machine, out, err);
        session.attach("Excel.Application")
            ->object("Range", {Variant(std::string("A200"))})
            ->put("Formula", Variant(std::string("changed")));
        session.attach("Visio.Application")->object("Documents")->call("Add", {Variant(std::string(""))});
        // Marked read-only once the run has opened it: its save fails.
        fs::permissions(workbook, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
        status = session.finish();
    }
    EXPECT_EQ(status, 1);
    EXPECT_NE(err.str().find("read-only"), std::string::npos) << err.str();
    EXPECT_TRUE(fs::exists(options.drawing.value())) << out.str() << err.str();
    EXPECT_NE(out.str().find("drawing: " + options.drawing->string()), std::string::npos) << out.str();
    std::ifstream state(folder / "office" / "visio.json");
    const std::string visio{std::istreambuf_iterator<char>(state), std::istreambuf_iterator<char>()};
    EXPECT_NE(visio.find("Drawing1"), std::string::npos) << visio;
    fs::remove_all(folder);
}

// As editors save: another program renamed its copy over the drawing while
// the run worked on it, the drawing opened from the file (insert mode) or
// a new one to go over it unread (create mode).
TEST(SessionFinish, ADrawingAnotherProgramSavedDuringTheRunIsLeftAsItWroteItAndTheRunFails) {
    const fs::path folder = fs::temp_directory_path() /
                            ("session-drawing-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    fs::create_directories(folder);
    Options options;
    options.drawing = folder / "journal.vsdx";
    testing::FakeMachine machine;
    for (const bool insert : {true, false}) {
        SCOPED_TRACE(insert ? "insert mode" : "create mode");
        std::ostringstream out, err;
        {
            Session first(options, machine, out, err);
            first.attach("Visio.Application")->object("Documents")->call("Add", {Variant(std::string(""))});
            ASSERT_EQ(first.finish(), 0) << err.str();
        }
        int status = 0;
        {
            Session session(options, machine, out, err);
            const auto visio = session.attach("Visio.Application");
            if (insert) {
                session.form().controls.setSelected("Option1(1)", true);
                session.press(app::kDrawButton);
                visio->object("ActiveDocument")->object("Pages")->call("Add", {});
            } else {
                visio->object("Documents")->call("Add", {Variant(std::string(""))});
            }
            { std::ofstream(folder / "edited.vsdx") << "the other program's"; }
            fs::rename(folder / "edited.vsdx", *options.drawing);
            status = session.finish();
        }
        EXPECT_EQ(status, 1);
        EXPECT_NE(err.str().find("error: the drawing was not saved: " + options.drawing->string() +
                                 ": the file changed since it was read (another program saved it?): not saved over it\n"),
                  std::string::npos)
            << err.str();
        std::ifstream kept(*options.drawing);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), std::istreambuf_iterator<char>()),
                  "the other program's");
        fs::remove(*options.drawing);
    }
    fs::remove_all(folder);
}

// Every save of a workbook another program saved meanwhile fails alike: the
// run says so once, and nothing of it as the office state's failure.
TEST(SessionFinish, AWorkbookThatCannotBeSavedIsOneFailureOneLine) {
    const fs::path folder = fs::temp_directory_path() /
                            ("session-once-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    fs::create_directories(folder);
    const fs::path workbook = folder / "journal.xlsx";
    fs::copy_file(fs::path(CABLEDRAW_SOURCE_DIR) / "samples/office/journal.xlsx", workbook);
    Options options;
    options.workbook = workbook;
    options.headless = true;
    options.locale = "ru_RU";
    options.actions = {ClickAction{"Command6"}};  // "Старт"
    testing::FakeMachine machine;
    std::ostringstream out, err;
    int status = 0;
    {
        Session session(options, machine, out, err);
        { std::ofstream(folder / "edited.xlsx") << "the other program's"; }
        fs::rename(folder / "edited.xlsx", workbook);
        session.startUp();
        session.runActions();
        status = session.finish();
    }
    EXPECT_EQ(status, 1);
    EXPECT_EQ(err.str(), "error: the workbook was not saved: " + workbook.string() +
                             ": the file changed since it was read (another program saved it?): not saved over it\n");
    fs::remove_all(folder);
}

}  // namespace
}  // namespace cabledraw::session
#endif
