// Several drawings: a blank Documents.Add, each drawing's window keeping
// its page, Window.Activate, and Document.Close with Saved.

#include "sim/visio_fixture.h"

namespace cabledraw::sim {
namespace {

using automation::Variant;

const char* kUserDrawing = R"({"name": "Plan", "kind": "drawing", "pages": [{"name": "1"}, {"name": "2"}]})";

TEST_F(VisioTest, ABlankDrawingHasOnePageOfTheDefaultSize) {
    start();
    const auto drawing = app()->object("Documents")->object("Add", {""});
    EXPECT_EQ(drawing->get("Name").asText(), "Drawing1");
    EXPECT_EQ(drawing->object("Pages")->get("Count"), Variant(std::int32_t{1}));
    EXPECT_EQ(drawing->get("Saved"), Variant(false));
    EXPECT_EQ(state()["documents"][1]["pageWidth"], "420 mm");
}

TEST_F(VisioTest, ClosingTheActiveDrawingShowsTheOtherAgainOnItsOwnPage) {
    start(kUserDrawing, R"(, "activeDocument": "Plan", "activePage": "2")");
    const auto before = state();
    const auto userWindow = app()->object("ActiveWindow");
    const auto scratch = addDrawing();
    const auto scratchWindow = app()->object("ActiveWindow");
    EXPECT_EQ(userWindow->object("Page")->get("Name").asText(), "2") << "a window of a drawing not active";
    scratch->put("Saved", true);
    scratch->call("Close");
    EXPECT_EQ(state(), before);
    EXPECT_THROW(scratch->get("Name"), automation::AutomationError);
    EXPECT_THROW(scratchWindow->call("Activate"), automation::AutomationError) << "the closed drawing's window";
}

TEST_F(VisioTest, ActivatingAWindowShowsItsDrawingAndItsPage) {
    start(kUserDrawing, R"(, "activeDocument": "Plan", "activePage": "2")");
    const auto userWindow = app()->object("ActiveWindow");
    const auto scratchWindow = (addDrawing(), app()->object("ActiveWindow"));
    userWindow->call("Activate");
    EXPECT_EQ(app()->object("ActiveDocument")->get("Name").asText(), "Plan");
    EXPECT_EQ(app()->object("ActivePage")->get("Name").asText(), "2");
    EXPECT_THROW(scratchWindow->object("Selection"), automation::AutomationError) << "not the active window";
    scratchWindow->call("Activate");
    EXPECT_EQ(app()->object("ActiveDocument")->get("Name").asText(), "Drawing1");
}

TEST_F(VisioTest, SavedTakesOnlyTrueOrFalse) {
    start();
    const auto drawing = addDrawing();
    EXPECT_THROW(drawing->put("Saved", Variant("yes")), automation::AutomationError);
    drawing->put("Saved", true);
    EXPECT_EQ(drawing->get("Saved"), Variant(true));
}

}  // namespace
}  // namespace cabledraw::sim
