// visio.json in and out: what is loaded is written back as it was; a state
// that is not valid is refused, naming where.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "sim/json/pasted_block_json.h"
#include "sim/json/visio_state_json.h"
#include "sim/office_state_error.h"

namespace cabledraw::sim {
namespace {

// What visio.json held of a master, a link and a block comes back as it
// was, whole numbers and keys the model does not know among it, until the
// program changes the shape's link or block.
TEST(VisioStateTest, EntriesAreWrittenBackAsReadUntilTheirShapeChanges) {
    const auto kept = nlohmann::json::parse(R"({"documents": [
        {"name": "s", "kind": "stencil", "masters": [{"name": "m", "note": [1, 2.5]}]},
        {"name": "d", "kind": "drawing", "pageWidth": "420 mm", "pageHeight": "297 mm", "pages": [{"name": "1",
          "shapes": [{"type": 4, "cells": {},
                      "link": {"workbook": "j.xlsx", "sheet": "cab", "range": "A1:B1", "note": 1},
                      "block": {"columnWidths": [10, 12], "rowHeights": [15], "texts": [["a", "b"]]}}]}]}]})");
    auto state = json::readVisioState(kept);
    // Compares the dumped text, not the values: nlohmann::json holds 10 and 10.0 equal, but they
    // print differently, so a whole number turned into a double would show up only here. Key order
    // does not matter, as both sides print their keys sorted.
    EXPECT_EQ(json::writeVisioState(state).dump(), kept.dump());

    auto& shape = *state.documents[1]->pages[0]->shapes[0];
    // Changing one field of the link is enough for the whole entry to be written from the model,
    // so "note" is gone from the text expected below. The block is changed as well, because each
    // of the two is kept and replaced on its own account.
    shape.link->range = "A1:B2";
    shape.block->rowHeights.push_back(30);
    // operator[] gives a reference into the temporary that writeVisioState returned; plain auto
    // copies the shape out of it, where a reference would dangle after this statement. Index 1 is
    // the drawing, after the stencil.
    const auto written = json::writeVisioState(state)["documents"][1]["pages"][0]["shapes"][0];
    EXPECT_EQ(written["link"].dump(), R"({"range":"A1:B2","sheet":"cab","workbook":"j.xlsx"})");
    EXPECT_EQ(written["block"].dump(), json::blockToJson(*shape.block).dump());
    // The row added above has a height but no texts, and the block must still read back equal to
    // the one in memory.
    EXPECT_EQ(json::blockFromJson(written["block"]), *shape.block);
}

// A block kept before blocks had a font is shown in Excel's default one.
TEST(VisioStateTest, PastedBlockKeptWithoutAFontIsInExcelsDefault) {
    // Arial 10 differs from the default Calibri 11 in both name and size, so a reader that ignored
    // "font" would fail the first expectation.
    auto kept = nlohmann::json::parse(R"({"columnWidths": [10], "rowHeights": [15, 30],
                                          "font": {"name": "Arial", "size": 10}})");
    EXPECT_EQ(json::blockFromJson(kept).font, (SheetFont{"Arial", 10}));
    kept.erase("font");
    EXPECT_EQ(json::blockFromJson(kept).font, (SheetFont{"Calibri", 11}));
}

TEST(VisioStateTest, InvalidStateIsRefusedWithItsPlace) {
    // Each document breaks one rule, and inMessage is the piece of the message that tells the
    // place or the reason. In the last one "d" and "D" count as the same name, so letter case does
    // not keep two documents apart.
    const struct {
        const char* json;
        const char* inMessage;
    } cases[] = {
        {R"([])", "top level"},
        {R"({"documents": {}})", "documents"},
        {R"({"documents": [{"name": "a", "kind": "book"}]})", "kind"},
        {R"({"documents": [{"kind": "stencil"}]})", "name"},
        {R"({"documents": [{"name": "s", "kind": "stencil", "masters": [{"name": "m", "type": "x"}]}]})", "type"},
        {R"({"documents": [{"name": "d", "kind": "drawing", "pages": []}]})", "page"},
        {R"({"documents": [{"name": "d", "kind": "drawing", "pageWidth": "4x", "pages": [{"name": "1"}]}]})",
         "pageWidth"},
        {R"({"documents": [{"name": "d", "kind": "drawing", "pages": [{"name": "1", "shapes": [
            {"type": 4, "cells": {"PinY": "292 mm-Height"}}]}]}]})", "PinY"},
        {R"({"documents": [{"name": "d", "kind": "drawing", "pages": [{"name": "1", "shapes": [
            {"type": 4, "link": {"sheet": "cab"}}]}]}]})", "workbook"},
        {R"({"documents": [{"name": "d", "kind": "drawing", "pages": [{"name": "1", "shapes": [{"type": 4,
            "block": {"columnWidths": [1], "rowHeights": [1], "font": {"name": "Arial"}}}]}]}]})", "size"},
        {R"({"documents": [{"name": "d", "kind": "drawing", "pages": [{"name": "1", "shapes": [{"type": 4,
            "block": {"columnWidths": [1], "rowHeights": [1], "font": {"name": "", "size": 11}}}]}]}]})", "no name"},
        {R"({"documents": [{"name": "d", "kind": "drawing", "pages": [{"name": "1", "shapes": [{"type": 4,
            "block": {"columnWidths": [1], "rowHeights": [1], "font": {"name": "Arial", "size": 0}}}]}]}]})",
         "409 points"},
        {R"({"documents": [{"name": "d", "kind": "drawing", "pages": [{"name": "1"}]}], "activeDocument": "e"})",
         "activeDocument"},
        {R"({"documents": [{"name": "d", "kind": "drawing", "pages": [{"name": "1"}]}],
             "activeDocument": "d", "activePage": "2"})", "activePage"},
        {R"({"documents": [{"name": "d", "kind": "drawing", "pages": [{"name": "1"}]},
                           {"name": "D", "kind": "drawing", "pages": [{"name": "1"}]}]})", "twice"},
    };
    for (const auto& c : cases) {
        try {
            // A typing error in a literal would throw nlohmann's parse_error, which the catch
            // below does not take, so it cannot pass for a refused state.
            json::readVisioState(nlohmann::json::parse(c.json));
            ADD_FAILURE() << c.json << ": accepted";
        } catch (const OfficeStateError& e) {
            EXPECT_NE(std::string(e.what()).find(c.inMessage), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace cabledraw::sim
