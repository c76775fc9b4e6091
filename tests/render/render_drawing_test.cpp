#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "render/render_drawing.h"
#include "render/render_error.h"
#include "sim/json/visio_state_json.h"
#include "support/file_bytes.h"
#include "text/refused_characters.h"

namespace cabledraw::render {
namespace {

namespace fs = std::filesystem;
using cabledraw::testing::readFile;

// Two A4 landscape pages: a frame dropped from the stencil, and a pasted
// block of Cyrillic text on page 2.
const char* kState = R"({
  "documents": [
    {"name": "orvanta.vss", "kind": "stencil", "masters": [
      {"name": "Рамка", "width": 297, "height": 210, "geometry": [
        {"rect": [20, 5, 272, 200], "weight": 0.5},
        {"text": "Лист {page} из {pages}", "box": [200, 5, 92, 10], "size": 3.5}]}]},
    {"name": "Drawing1", "kind": "drawing", "pageWidth": "297 mm", "pageHeight": "210 mm", "pages": [
      {"name": "Page-1", "shapes": [{"type": 3, "master": "Рамка",
        "cells": {"PinX": "0 mm", "PinY": "0 mm", "LocPinX": "0 mm", "LocPinY": "0 mm",
                  "Width": "297 mm", "Height": "210 mm"}}]},
      {"name": "2", "shapes": [{"type": 4, "link": {"workbook": "j.xlsx", "sheet": "cab", "range": "A4:B5"},
        "cells": {"PinX": "20 mm", "PinY": "200 mm", "LocPinX": "0 mm", "LocPinY": "Height",
                  "Width": "39.6875 mm", "Height": "15.875 mm"},
        "block": {"columnWidths": [10, 10], "rowHeights": [15, 30],
                  "texts": [["1", "Кабель ВВГнг-LS 3х2,5"], ["2", "W2"]], "merged": []}}]}]}],
  "activeDocument": "Drawing1", "activePage": "2"})";

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("render_test_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path dir_;
};

// Width and height from a PNG's header chunk.
std::pair<unsigned, unsigned> pngSize(const std::string& bytes) {
    auto at = [&](size_t offset) {
        unsigned value = 0;
        for (size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes.at(offset + i));
        return value;
    };
    return {at(16), at(20)};
}

size_t pdfPageCount(const std::string& pdf) {
    size_t count = 0;
    for (size_t at = pdf.find("/Type /Page"); at != std::string::npos; at = pdf.find("/Type /Page", at + 1))
        if (pdf.compare(at, 12, "/Type /Pages") != 0) ++count;
    return count;
}

TEST_F(RenderTest, WritesAPdfOfAllPagesAndAPngForEach) {
    renderActiveDrawing(sim::json::readVisioState(nlohmann::json::parse(kState)), dir_);
    EXPECT_EQ(pdfPageCount(readFile(dir_ / "drawing.pdf")), 2u);
    for (const char* name : {"page-1.png", "page-2.png"}) {
        const auto [width, height] = pngSize(readFile(dir_ / name));
        // 297 × 210 mm at 120 dpi.
        EXPECT_EQ(width, 1403u) << name;
        EXPECT_EQ(height, 992u) << name;
    }
    EXPECT_FALSE(fs::exists(dir_ / "page-3.png"));
}

// The window's PDF of the drawing: the same pages as --render's, into the
// file chosen, which a failure leaves as it was.
TEST_F(RenderTest, ThePdfAloneHoldsEveryPageAndAFailureKeepsTheOldFile) {
    fs::create_directories(dir_);
    const auto pdf = dir_ / "journal.pdf";
    const auto state = sim::json::readVisioState(nlohmann::json::parse(kState));
    renderActiveDrawingPdf(state, pdf);
    const std::string bytes = readFile(pdf);
    EXPECT_EQ(bytes.rfind("%PDF-", 0), 0u);
    EXPECT_EQ(pdfPageCount(bytes), 2u);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1) << "the PDF alone";

    auto none = nlohmann::json::parse(kState);
    none.erase("activeDocument");
    none.erase("activePage");
    EXPECT_THROW(renderActiveDrawingPdf(sim::json::readVisioState(none), pdf), std::runtime_error);
    EXPECT_EQ(readFile(pdf), bytes);
}

TEST_F(RenderTest, RefusesAStateWithoutActiveDrawingOrAFolderItCannotWrite) {
    auto state = nlohmann::json::parse(kState);
    state.erase("activeDocument");
    state.erase("activePage");
    EXPECT_THROW(renderActiveDrawing(sim::json::readVisioState(state), dir_), std::runtime_error);

    fs::create_directories(dir_);
    std::ofstream(dir_ / "file") << "x";
    EXPECT_THROW(renderActiveDrawing(sim::json::readVisioState(nlohmann::json::parse(kState)), dir_ / "file"),
                 std::runtime_error);
}

// Page 2's block pasted with 3,000 × 3,000 cells over the page; or the pages
// made larger than a plotter's sheet.
TEST_F(RenderTest, ARenderBeyondReasonFailsClearlyAndLeavesTheLastRenderWhole) {
    auto huge = nlohmann::json::parse(kState);
    auto& block = huge["documents"][1]["pages"][1]["shapes"][0];
    block["cells"]["Width"] = "297 mm";
    block["cells"]["Height"] = "210 mm";
    block["cells"]["PinX"] = "0 mm";
    block["cells"]["PinY"] = "210 mm";
    block["block"]["columnWidths"] = std::vector<double>(3000, 1);
    block["block"]["rowHeights"] = std::vector<double>(3000, 15);
    auto vast = nlohmann::json::parse(kState);
    vast["documents"][1]["pageWidth"] = "9000 mm";
    vast["documents"][1]["pageHeight"] = "9000 mm";

    struct Case {
        const char* what;
        nlohmann::json state;
        const char* message;
        const char* page;  // the page it names to the window; none for the drawing's own size
    };
    for (const Case& c : {Case{"a huge block", huge, "too many to draw", "2"}, Case{"vast pages", vast, "too large", ""}}) {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        std::ofstream(dir_ / "drawing.pdf", std::ios::binary) << "the last render";
        try {
            renderActiveDrawing(sim::json::readVisioState(c.state), dir_);
            ADD_FAILURE() << c.what << " rendered";
        } catch (const RenderError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            EXPECT_EQ(e.facts().page, c.page) << e.what();
        }
        EXPECT_EQ(readFile(dir_ / "drawing.pdf"), "the last render") << c.what;
        EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1) << c.what;
    }
}

// XML allows noncharacters, so a journal's cell may hold one, and a drawing
// read from a file any bytes: what cairo refuses is drawn as the replacement
// character, and the texts after it as they are.
TEST_F(RenderTest, ACharacterCairoRefusesIsDrawnAsTheReplacementCharacter) {
    // In a cell's text, or in the name of the face the block is shown in.
    const auto withText = [](const std::string& text, bool inFace) {
        auto state = sim::json::readVisioState(nlohmann::json::parse(kState));
        auto& block = *state.activeDocument->pages.at(1)->shapes.at(0)->block;
        if (inFace)
            block.font.name = "Carlito" + text;
        else
            block.texts.at(0).at(1) = "Кабель " + text + "W1";
        return state;
    };
    const auto rendered = [&](const sim::visio::VisioState& state, const char* name) {
        const fs::path dir = dir_ / name;
        renderActiveDrawing(state, dir);
        return std::pair{readFile(dir / "page-2.png"), pdfPageCount(readFile(dir / "drawing.pdf"))};
    };

    const std::string r(text::kReplacement);
    struct Case {
        const char* what;
        std::string refused;
        std::string shown;
    };
    for (const Case& c : {Case{"a noncharacter", "\xEF\xB7\x90", r},                  // U+FDD0
                          Case{"a plane's last noncharacter", "\xF0\x9F\xBF\xBF", r},  // U+1FFFF
                          Case{"a surrogate", "\xED\xA0\x80", r},
                          Case{"a byte that starts no character", "\x80", r},
                          Case{"a character cut short", "\xE2\x82", r + r},
                          Case{"an overlong form", "\xC0\xAF", r + r},
                          Case{"a point past Unicode", "\xF4\x90\x80\x80", r + r + r + r}}) {
        for (const bool inFace : {false, true}) {
            const std::string what = std::string(c.what) + (inFace ? " in a face's name" : " in a text");
            fs::remove_all(dir_);
            try {
                const auto [refusedPng, refusedPages] = rendered(withText(c.refused, inFace), "refused");
                const auto [shownPng, shownPages] = rendered(withText(c.shown, inFace), "shown");
                EXPECT_EQ(refusedPages, 2u) << what;
                EXPECT_TRUE(refusedPng == shownPng) << what;
            } catch (const std::exception& e) {
                ADD_FAILURE() << what << ": " << e.what();
            }
        }
    }
}

}  // namespace
}  // namespace cabledraw::render
