#include <gtest/gtest.h>

#include <filesystem>

#include "sim/json/visio_state_json.h"
#include "sim/visio/visio_state.h"
#include "sim/visio_fixture.h"

namespace cabledraw::sim {
namespace {

using automation::AutomationError;
using automation::Variant;

TEST_F(VisioTest, AddMakesTheActiveDrawingNamedByTheSmallestFreeNumber) {
    start(R"({"name": "Drawing2", "kind": "drawing", "pages": [{"name": "1"}]})");
    EXPECT_EQ(addDrawing()->get("Name").asText(), "Drawing1");
    EXPECT_EQ(addDrawing()->get("Name").asText(), "Drawing3");
    EXPECT_EQ(app()->object("ActiveDocument")->get("Name").asText(), "Drawing3");
    EXPECT_EQ(app()->object("ActivePage")->get("Name").asText(), "Page-1");
    EXPECT_EQ(app()->object("Documents")->get("Count").toReal(), 4);
    EXPECT_EQ(state()["activeDocument"], "Drawing3");
}

TEST_F(VisioTest, AddTakesPageSizeAndCountFromTheTemplate) {
    start();
    writeFile("a4.vst", R"({"pageWidth": "210 mm", "pages": 2})");
    app()->object("Documents")->call("Add", {path("a4.vst")});
    const auto drawing = state()["documents"][1];
    EXPECT_EQ(drawing["pageWidth"], "210 mm");
    EXPECT_EQ(drawing["pageHeight"], "297 mm");
    ASSERT_EQ(drawing["pages"].size(), 2u) << drawing;
    EXPECT_EQ(drawing["pages"][1]["name"], "Page-2");
    EXPECT_EQ(state()["activePage"], "Page-1");
}

TEST_F(VisioTest, AddRefusesWhatIsNotATemplate) {
    start();
    const struct {
        const char* name;
        const char* text;  // nullptr: no such file
    } cases[] = {{"absent.vst", nullptr},
                 {"text.vst", "not json"},
                 {"array.vst", "[1]"},
                 {"width.vst", R"({"pageWidth": 420})"},
                 {"formula.vst", R"({"pageHeight": "297 mx"})"},
                 {"pages.vst", R"({"pages": 0})"}};
    for (const auto& c : cases) {
        if (c.text) writeFile(c.name, c.text);
        EXPECT_THROW(app()->object("Documents")->call("Add", {path(c.name)}), AutomationError) << c.name;
    }
    EXPECT_EQ(state()["documents"].size(), 1u) << state();
    EXPECT_FALSE(state().contains("activeDocument")) << state();
}

// As Visio takes templates: a JSON one is no template.
TEST_F(VisioTest, AddRefusesAJsonTemplateWhereOnlyPackagesAreTaken) {
    start();
    visio_->readJsonTemplatesWith(nullptr);
    writeFile("a4.vst", R"({"pageWidth": "210 mm"})");
    EXPECT_THROW(app()->object("Documents")->call("Add", {path("a4.vst")}), AutomationError);
    EXPECT_EQ(state()["documents"].size(), 1u) << state();
    app()->object("Documents")->call("Add", {""});  // a blank drawing is still made
    EXPECT_EQ(state()["documents"].size(), 2u) << state();
}

// A stencil file opened is named by its file name, extension and all; one
// open already is the document answered; the active drawing stays.
TEST_F(VisioTest, OpenExOpensAStencilFileNamedByItsFileOnce) {
    start(R"({"name": "Drawing1", "kind": "drawing", "pages": [{"name": "1"}]})", R"(, "activeDocument": "Drawing1")");
    const auto documents = app()->object("Documents");
    EXPECT_THROW(documents->call("OpenEx", {path("orvanta.vssx"), std::int16_t{6}}), AutomationError)
        << "no file reader";
    int reads = 0;
    visio_->readStencilFilesWith([&](const std::filesystem::path&) {
        ++reads;
        return json::readVisioState(nlohmann::json::parse(
                                        R"({"documents": [{"name": "x", "kind": "stencil", "masters": [{"name": "Рамка"}]}]})"))
            .documents.front();
    });
    EXPECT_THROW(documents->call("OpenEx", {path("orvanta.vssx"), std::int16_t{1024}}), AutomationError);
    const auto stencil = documents->object("OpenEx", {path("orvanta.vssx"), std::int16_t{6}});
    EXPECT_EQ(stencil->get("Name").asText(), "orvanta.vssx");
    EXPECT_EQ(documents->object("OpenEx", {path("orvanta.vssx"), std::int16_t{6}})->get("Name").asText(), "orvanta.vssx");
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(documents->get("Count").toReal(), 3);
    EXPECT_EQ(stencil->object("Masters")->object("ItemU", {"Рамка"})->get("NameU").asText(), "Рамка");
    EXPECT_EQ(app()->object("ActiveDocument")->get("Name").asText(), "Drawing1");
}

TEST_F(VisioTest, AddedPagesAreNamedByNumberAndShown) {
    start();
    addDrawing();
    const auto pages = app()->object("ActiveDocument")->object("Pages");
    pages->call("Add");
    app()->object("ActivePage")->put("Name", Variant("2"));
    pages->call("Add");
    app()->object("ActivePage")->put("Name", Variant(std::int32_t{3}));  // coerced, as Automation does
    pages->call("Add");
    EXPECT_EQ(pages->get("Count").toReal(), 4);
    EXPECT_EQ(pages->object("Item", {std::int32_t{3}})->get("Name").asText(), "3");
    EXPECT_EQ(pages->object("Item", {std::int32_t{2}})->get("Name").asText(), "2");
    EXPECT_EQ(activePage()->get("Name").asText(), "Page-4");
    EXPECT_THROW(pages->get("Item", {std::int32_t{5}}), AutomationError);
    EXPECT_THROW(pages->get("Item", {std::int32_t{0}}), AutomationError);
}

TEST_F(VisioTest, WindowShowsAPageOfTheActiveDrawingOnly) {
    start(R"({"name": "Old", "kind": "drawing", "pages": [{"name": "1"}]})");
    const auto old = app()->object("Documents")->object("Item", {"old"})->object("Pages")->object("Item", {std::int32_t{1}});
    const auto drawing = addDrawing();
    drawing->object("Pages")->call("Add");
    const auto window = app()->object("ActiveWindow");
    window->put("Page", Variant(drawing->object("Pages")->object("Item", {std::int32_t{1}})));
    EXPECT_EQ(window->object("Page")->get("Name").asText(), "Page-1");
    EXPECT_THROW(window->put("Page", Variant(old)), AutomationError);
    EXPECT_THROW(window->put("Page", Variant(std::int32_t{2})), AutomationError);
    EXPECT_EQ(state()["activePage"], "Page-1");
}

TEST_F(VisioTest, MastersAreFoundInTheOpenStencilByName) {
    start();
    const auto masters = app()->object("Documents")->object("Item", {"orvanta.vss"})->object("Masters");
    EXPECT_EQ(masters->object("ItemU", {"Основная надпись ф6"})->get("Name").asText(), "Основная надпись ф6");
    EXPECT_EQ(masters->object("Item", {std::int32_t{1}})->get("NameU").asText(), "Рамка");
    EXPECT_THROW(masters->get("ItemU", {"Основная надпись ф7"}), AutomationError);
    EXPECT_THROW(app()->object("Documents")->get("Item", {"other.vss"}), AutomationError);
}

// Every chain here is one Visio refuses; the message names the fault.
TEST_F(VisioTest, RefusalsCarryVisioErrors) {
    start();
    const struct {
        const char* name;
        std::function<void()> call;
        const char* inMessage;
    } cases[] = {
        {"no active document", [&] { app()->get("ActiveDocument"); }, "no active document"},
        {"no active page", [&] { app()->get("ActivePage"); }, "no active document"},
        {"no active window", [&] { app()->get("ActiveWindow"); }, "no active document"},
        {"unknown member", [&] { app()->get("Documentz"); }, "Documentz"},
        {"stencil not open", [&] { app()->object("Documents")->get("Item", {"x.vss"}); }, "x.vss"},
        {"read-only", [&] { app()->object("Documents")->put("Count", Variant(std::int32_t{1})); }, "read-only"},
    };
    for (const auto& c : cases) {
        try {
            c.call();
            ADD_FAILURE() << c.name << ": no error";
        } catch (const AutomationError& e) {
            EXPECT_NE(e.description().find(c.inMessage), std::string::npos) << c.name << ": " << e.description();
        }
    }
}

}  // namespace
}  // namespace cabledraw::sim
