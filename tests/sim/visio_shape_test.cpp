#include <gtest/gtest.h>

#include <cmath>

#include "sim/json/visio_state_json.h"
#include "sim/visio/pasted_block.h"
#include "sim/visio_fixture.h"

namespace cabledraw::sim {
namespace {

using automation::AutomationError;
using automation::DispatchPtr;
using automation::Variant;

std::string formula(const DispatchPtr& shape, const char* cell) {
    return shape->object("Cells", {cell})->get("Formula").asText();
}

double resultMm(const DispatchPtr& shape, const char* cell) {
    return shape->object("CellsU", {cell})->get("Result", {"mm"}).toReal();
}

DispatchPtr master(const DispatchPtr& app, const char* name) {
    return app->object("Documents")->object("Item", {"orvanta.vss"})->object("Masters")->object("ItemU", {name});
}

TEST_F(VisioTest, DropAddsAShapeOfTheMastersType) {
    start();
    addDrawing();
    const auto page = activePage();
    page->call("Drop", {Variant(master(app(), "Рамка")), std::int16_t{0}, std::int16_t{0}});
    const auto dropped = page->call("Drop", {Variant(master(app(), "Основная надпись ф5")), std::int16_t{1}, std::int16_t{0}});
    EXPECT_EQ(page->object("Shapes")->get("Count").toReal(), 2);
    EXPECT_EQ(page->object("Shapes")->object("Item", {std::int32_t{1}})->get("Type").toReal(), 2);
    EXPECT_EQ(dropped.asObject()->get("Type").toReal(), 3);
    EXPECT_EQ(formula(dropped.asObject(), "PinX"), "25.4 mm");
    const auto shapes = state()["documents"][1]["pages"][0]["shapes"];
    EXPECT_EQ(shapes[0]["master"], "Рамка");
    EXPECT_EQ(shapes[0]["cells"]["Width"], "395 mm") << shapes;
    EXPECT_THROW(page->call("Drop", {Variant("Рамка"), std::int16_t{0}, std::int16_t{0}}), AutomationError);
}

TEST_F(VisioTest, PasteMakesOneSelectedLinkedBlockOfTheCopiedSize) {
    start();
    addDrawing();
    copyBlock();
    const auto shape = paste();
    EXPECT_EQ(shape->get("Type").toReal(), 4);
    // (10 × 7 + 5) × 2 = 150 px = 39.6875 mm; 45 pt = 15.875 mm.
    EXPECT_EQ(formula(shape, "Width"), "39.6875 mm");
    EXPECT_EQ(formula(shape, "height"), "15.875 mm");
    EXPECT_EQ(app()->object("ActiveWindow")->object("Selection")->get("Count").toReal(), 1);
    const auto pasted = state()["documents"][1]["pages"][0]["shapes"][0];
    EXPECT_EQ(pasted["link"], nlohmann::json::parse(R"({"workbook": "journal.xlsx", "sheet": "cab", "range": "A4:B5"})"));
    EXPECT_EQ(pasted["block"]["texts"][1][1], "W2") << pasted;
    EXPECT_EQ(pasted["block"]["merged"][0], "A1:A2") << pasted;
    EXPECT_EQ(pasted["block"]["font"], nlohmann::json::parse(R"({"name": "Calibri", "size": 11})")) << pasted;
}

TEST_F(VisioTest, HiddenColumnOfTheCopyTakesNoRoomInThePaste) {
    start();
    addDrawing();
    copyBlock({10, 0, 10});
    EXPECT_EQ(formula(paste(), "Width"), "39.6875 mm");
}

// The block's texts are the font's size at the block's natural size and
// follow its height.
TEST(PastedBlockText, IsTheFontsSizeScaledByTheBlocksHeight) {
    ShownBlock block;
    block.columnWidths = {10};
    block.rowHeights = {15, 30};
    block.font = {"Arial", 10};
    const double natural = blockHeightMm(block);
    EXPECT_EQ(visio::blockTextPoints(block, natural), 10);
    // Its height as a formula keeps it, to four places of a millimetre.
    EXPECT_EQ(visio::blockTextPoints(block, std::round(natural * 1e4) / 1e4), 10);
    EXPECT_DOUBLE_EQ(visio::blockTextPoints(block, natural * 1.5), 15);
    EXPECT_DOUBLE_EQ(visio::blockTextPoints(block, 0), 0);
}

TEST_F(VisioTest, PlacementFormulasTakeEffectAtOnceAndReadBackAsWritten) {
    start();
    addDrawing();
    copyBlock();
    const auto shape = paste();
    const struct {
        const char* cell;
        const char* formula;
        double mm;
    } cases[] = {{"pinx", "20 mm", 20}, {"piny", "292 mm-Height", 292 - 15.875}, {"locpinx", "0 mm", 0},
                 {"locpiny", "Height-0.6 mm", 15.875 - 0.6}};
    for (const auto& c : cases) {
        shape->object("Cells", {c.cell})->put("Formula", Variant(c.formula));
        EXPECT_EQ(formula(shape, c.cell), c.formula);
        EXPECT_NEAR(resultMm(shape, c.cell), c.mm, 1e-9) << c.cell;
    }
    // A later change of Height moves the cells that refer to it.
    shape->object("Cells", {"Height"})->put("FormulaU", Variant("10 mm"));
    EXPECT_NEAR(resultMm(shape, "PinY"), 282, 1e-9);
}

TEST_F(VisioTest, AFormulaThatDoesNotEvaluateIsRefusedAndTheOldOneKept) {
    start();
    addDrawing();
    copyBlock();
    const auto shape = paste();
    const auto pinY = shape->object("Cells", {"PinY"});
    pinY->put("Formula", Variant("100 mm"));
    for (const char* bad : {"292 mm-", "292 mm-Depth", "(1 mm", "PinY+1 mm"}) {
        EXPECT_THROW(pinY->put("Formula", Variant(bad)), AutomationError) << bad;
        EXPECT_EQ(formula(shape, "PinY"), "100 mm") << bad;
    }
    EXPECT_THROW(shape->get("Cells", {"Angle"}), AutomationError);
}

TEST_F(VisioTest, PasteRefusesAnEmptyClipboardOrAnotherFormat) {
    start();
    addDrawing();
    EXPECT_THROW(activePage()->call("PasteSpecial", {linkSourceFormat(), true, false}), AutomationError);
    copyBlock();
    const auto embedSource = static_cast<std::int32_t>(platform::registeredClipboardFormat("Embed Source"));
    for (const std::int32_t other : {std::int32_t{1}, embedSource})
        EXPECT_THROW(activePage()->call("PasteSpecial", {other, true, false}), AutomationError) << other;
    EXPECT_EQ(activePage()->object("Shapes")->get("Count").toReal(), 0);
}

TEST_F(VisioTest, DeletedShapesLeaveThePageAndTheSelection) {
    start();
    addDrawing();
    copyBlock();
    const auto page = activePage();
    page->call("Drop", {Variant(master(app(), "Рамка")), std::int16_t{0}, std::int16_t{0}});
    const auto pasted = paste();
    page->object("Shapes")->object("Item", {std::int32_t{2}})->call("Delete");
    EXPECT_EQ(page->object("Shapes")->get("Count").toReal(), 1);
    EXPECT_EQ(page->object("Shapes")->object("Item", {std::int32_t{1}})->get("Type").toReal(), 2);
    EXPECT_EQ(app()->object("ActiveWindow")->object("Selection")->get("Count").toReal(), 0);
    EXPECT_THROW(pasted->get("Type"), AutomationError);
    EXPECT_THROW(page->object("Shapes")->get("Item", {std::int32_t{2}}), AutomationError);
}

TEST_F(VisioTest, StateSurvivesARoundTrip) {
    start();
    addDrawing();
    copyBlock();
    activePage()->call("Drop", {Variant(master(app(), "Рамка")), std::int16_t{0}, std::int16_t{0}});
    paste()->object("Cells", {"PinY"})->put("Formula", Variant("292 mm-Height"));
    app()->object("ActiveDocument")->object("Pages")->call("Add");
    app()->object("ActivePage")->put("Name", Variant("Page-1"));  // a name twice: shown by number
    const auto saved = state();
    EXPECT_EQ(saved["activePageIndex"], 2) << saved;
    EXPECT_EQ(json::writeVisioState(json::readVisioState(saved)), saved);
}

}  // namespace
}  // namespace cabledraw::sim
