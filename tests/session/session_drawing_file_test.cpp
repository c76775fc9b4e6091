// A drawing file is read when "Нарисовать" is to draw onto it: a bad one
// stops a run without a window before the command changes anything, while
// the window's run says why and draws once the file is mended. (Drawing
// files are the Linux build's.)

#include "session/session.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/control_table.h"
#include "automation/dispatch.h"
#include "support/fake_machine.h"
#include "support/file_bytes.h"

#ifdef CABLEDRAW_HAVE_VSDX
namespace cabledraw::session {
namespace {

namespace fs = std::filesystem;
using automation::Variant;

TEST(SessionDrawingFile, ABadDrawingFileStopsTheRunWithoutAWindowAndWaitsInTheWindow) {
    const fs::path folder = fs::temp_directory_path() /
                            ("session-drawing-file-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    fs::create_directories(folder);
    Options options;
    options.drawing = folder / "journal.vsdx";
    testing::FakeMachine machine;
    std::ostringstream out, err;
    {
        Session maker(options, machine, out, err);
        maker.attach("Visio.Application")->object("Documents")->call("Add", {Variant(std::string(""))});
        ASSERT_EQ(maker.finish(), 0) << err.str();
    }
    const std::string good = cabledraw::testing::readFile(*options.drawing);
    const std::string bad = "{\"pages\": 1}";
    for (const bool window : {false, true}) {
        SCOPED_TRACE(window ? "the window" : "no window");
        std::ofstream(*options.drawing, std::ios::binary | std::ios::trunc) << bad;
        options.headless = !window;
        std::ostringstream runOut, runErr;
        Session session(options, machine, runOut, runErr);
        session.form().controls.setSelected("Option1(2)", true);  // update mode
        if (window) {
            session.press(app::kDrawButton);
            EXPECT_EQ(runErr.str().rfind("error: Нарисовать: " + options.drawing->string() + ": ", 0), 0u)
                << runErr.str();
        } else {
            EXPECT_THROW(session.press(app::kDrawButton), SessionError);
        }
        // The header scan empties it once the command runs without Excel.
        EXPECT_EQ(session.form().controls.text("Combo4"), "19") << "the draw command ran";
        EXPECT_EQ(cabledraw::testing::readFile(*options.drawing), bad);
        if (!window) continue;
        std::ofstream(*options.drawing, std::ios::binary | std::ios::trunc) << good;
        session.press(app::kDrawButton);
        EXPECT_EQ(session.form().controls.text("Combo4"), "");
        EXPECT_EQ(session.attach("Visio.Application")->object("ActiveDocument")->get("Name").asText(), "journal.vsdx");
    }
    fs::remove_all(folder);
}

}  // namespace
}  // namespace cabledraw::session
#endif
