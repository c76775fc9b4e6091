#include <gtest/gtest.h>

#include <tuple>

#include "drawing_fixture.h"
#include "platform/utf8_path.h"
#include "sim/package/package.h"
#include "automation/automation_error.h"
#include "sim/visio/formula.h"
#include "sim/visio/pasted_block.h"

namespace cabledraw::sim::vsdx {
namespace {

using visio::Document;

std::vector<std::string> shapeSummary(const visio::Page& page) {
    std::vector<std::string> result;
    for (const auto& shape : page.shapes)
        result.push_back(std::to_string(shape->type) + (shape->master.empty() ? "" : " " + shape->master) +
                         (shape->link ? " " + shape->link->range : ""));
    return result;
}

TEST_F(DrawingTest, WrittenDrawingReadsBackWithItsPagesShapesMastersAndBlocks) {
    makeDrawing(2);
    const auto reopened = openDocumentFile(save("d.vsdx"), Document::Kind::Drawing, "d.vsdx");

    ASSERT_EQ(reopened->pages.size(), 2u);
    EXPECT_EQ(reopened->pages[0]->name, "Page-1");
    EXPECT_EQ(reopened->pages[1]->name, "2");
    EXPECT_NEAR(visio::inchesToMm(visio::evaluateFormula(reopened->pageWidth)), 420, 1e-3);
    EXPECT_NEAR(visio::inchesToMm(visio::evaluateFormula(reopened->pageHeight)), 297, 1e-3);
    // Masters' instances are groups; pasted blocks come back as linked blocks.
    EXPECT_EQ(shapeSummary(*reopened->pages[0]),
              (std::vector<std::string>{"2 Рамка", "2 Основная надпись ф5", "4 A1:B2"}));
    EXPECT_EQ(shapeSummary(*reopened->pages[1]),
              (std::vector<std::string>{"2 Рамка", "2 Основная надпись ф6", "4 A2:B3"}));
    EXPECT_EQ(reopened->masters.size(), 3u);

    const auto& block = reopened->pages[1]->shapes[2];
    EXPECT_EQ(block->link, (BlockLink{"journal.xlsx", "cab", "A2:B3"}));
    EXPECT_EQ(*block->cells.formula("PinY"), "292 mm-Height");
    const auto& original = *drawing().pages[1]->shapes[2];
    EXPECT_NEAR(block->cells.millimetres("Height"), original.cells.millimetres("Height"), 1e-9);
    // Its cells, as native shapes with their texts, then its borders as
    // the geometry of one shape over the whole block.
    ASSERT_EQ(block->look.subShapes.size(), 5u);
    EXPECT_EQ(block->look.subShapes[0].look.text->text, "строка 2");
    const auto& borders = block->look.subShapes.back();
    EXPECT_FALSE(borders.look.text);
    ASSERT_EQ(borders.look.geometry.size(), 1u);
    EXPECT_NEAR(visio::inchesToMm(borders.placement.width), block->cells.millimetres("Width"), 1e-3);
}

// A 50,000-row journal is drawn on more than a thousand pages; its drawing
// opens again for update mode.
TEST_F(DrawingTest, DrawingOfThousandsOfPagesReadsBack) {
    makeDrawing(1);
    const auto pages = app()->object("ActiveDocument")->object("Pages");
    for (int k = 2; k <= 1100; ++k) pages->call("Add", {});
    const auto reopened = openDocumentFile(save("d.vsdx"), Document::Kind::Drawing, "d.vsdx");
    EXPECT_EQ(reopened->pages.size(), 1100u);
}

// Each cell's text in the sheet's font, by its name, at the font's size
// scaled by the block's height over its natural height (smaller only where
// it would not fit its cell); a drawing written before texts had a face
// still opens, its texts in the default one.
TEST_F(DrawingTest, BlockTextsAreWrittenInTheSheetsFontAtItsSizeAndReadBack) {
    makeDrawing(2);
    auto& doubled = *drawing().pages[1]->shapes[2];
    doubled.block->font = {"Arial", 10};
    doubled.cells.define("Height", visio::formatMillimetres(2 * doubled.cells.millimetres("Height")));
    const auto file = save("d.vsdx");
    const auto reopened = openDocumentFile(file, Document::Kind::Drawing, "d.vsdx");
    for (const auto& [page, font, points] : {std::tuple{0, "Calibri", 11.0}, std::tuple{1, "Arial", 20.0}}) {
        SCOPED_TRACE(page);
        const auto& cells = reopened->pages[page]->shapes[2]->look.subShapes;
        ASSERT_GT(cells.size(), 1u);
        for (const auto& cell : std::vector(cells.begin(), cells.end() - 1)) {  // the last, its borders
            ASSERT_TRUE(cell.look.text);
            const visio::ShapeText& text = *cell.look.text;
            EXPECT_EQ(text.font, font);
            // Short texts fit at the size; a longer one only ever shrinks.
            if (text.text.size() <= 2)
                EXPECT_NEAR(text.size * visio::kPointsPerInch, points, 1e-9) << text.text;
            else
                EXPECT_LE(text.size * visio::kPointsPerInch, points + 1e-9) << text.text;
        }
    }

    auto package = package::Package::fromBytes(readFile(file));
    std::string page1 = package.read("visio/pages/page1.xml");
    const std::string face = R"(<Cell N="Font" V="Calibri"/>)";
    ASSERT_NE(page1.find(face), std::string::npos);
    for (size_t at; (at = page1.find(face)) != std::string::npos;) page1.erase(at, face.size());
    package.write("visio/pages/page1.xml", page1);
    const auto old = readPackage(package.toBytes(), "old.vsdx", Document::Kind::Drawing);
    const auto& cell = old->pages[0]->shapes[2]->look.subShapes[0].look;
    ASSERT_TRUE(cell.text);
    EXPECT_EQ(cell.text->font, "");
    EXPECT_NEAR(cell.text->size * visio::kPointsPerInch, 11, 1e-9);
}

TEST_F(DrawingTest, PageFieldsAreWrittenForEachPageAndReadBackAsFields) {
    makeDrawing(3);
    const auto file = save("d.vsdx");
    auto package = package::Package::fromBytes(readFile(file));
    const std::string page2 = package.read("visio/pages/page2.xml");
    EXPECT_NE(page2.find("F=\"PAGENUMBER()\""), std::string::npos);
    EXPECT_NE(page2.find("<fld IX=\"0\">2</fld>"), std::string::npos);

    const auto reopened = openDocumentFile(file, Document::Kind::Drawing, "d.vsdx");
    const auto frameBlock = reopened->findMaster("Основная надпись ф5");
    ASSERT_TRUE(frameBlock);
    std::vector<std::string> texts;
    for (const auto& sub : frameBlock->look.subShapes)
        if (sub.look.text) texts.push_back(sub.look.text->text);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "{page}"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "{pages}"), texts.end());
}

// Readers that evaluate no fields show the texts the file holds: a shape
// kept from the file shows its page's place and the page count as saved.
TEST_F(DrawingTest, KeptShapesShowTheirPagesNumberAndCountAsSaved) {
    makeDrawing(2);
    const auto file = save("d.vsdx");
    const auto fieldTexts = [&file](const std::string& part) {
        const std::string xml = package::Package::fromBytes(readFile(file)).read(part);
        std::vector<std::string> texts;
        for (size_t at = xml.find("<fld "); at != std::string::npos; at = xml.find("<fld ", at + 1)) {
            const size_t from = xml.find('>', at) + 1;
            // The title block's shape data fields, empty here, aside.
            const bool empty = xml[from - 2] == '/' || xml.compare(from, 6, "</fld>") == 0;
            if (!empty) texts.push_back(xml.substr(from, xml.find('<', from) - from));
        }
        return texts;
    };
    ASSERT_EQ(fieldTexts("visio/pages/page1.xml"), (std::vector<std::string>{"1", "2"}));
    state().documents.push_back(openDocumentFile(file, Document::Kind::Drawing, "d.vsdx"));
    state().activate(state().documents.back());

    app()->object("ActiveDocument")->object("Pages")->call("Add", {});  // the journal grew by a page
    saveDocumentFile(drawing(), file, stencils());
    EXPECT_EQ(fieldTexts("visio/pages/page1.xml"), (std::vector<std::string>{"1", "3"}));
    EXPECT_EQ(fieldTexts("visio/pages/page2.xml"), (std::vector<std::string>{"2"}));

    drawing().pages.erase(drawing().pages.begin());  // a user deleted the first page
    saveDocumentFile(drawing(), file, stencils());
    EXPECT_EQ(fieldTexts("visio/pages/page2.xml"), (std::vector<std::string>{"1"}));
    const std::string kept = package::Package::fromBytes(readFile(file)).read("visio/pages/page2.xml");
    EXPECT_NE(kept.find(R"x(<Cell N="Value" V="1" U="NUM" F="PAGENUMBER()")x"), std::string::npos) << kept;
}

TEST_F(DrawingTest, ReopenedDrawingWrittenBackKeepsWhatTheProgramDidNotChange) {
    makeDrawing(1);
    const auto file = save("d.vsdx");
    // Another producer's part and shape.
    auto package = package::Package::fromBytes(readFile(file));
    package.write("docProps/custom.xml", "<Properties>kept</Properties>");
    std::string page1 = package.read("visio/pages/page1.xml");
    const std::string foreign =
        R"(<Shape ID="900" Type="Shape"><Cell N="PinX" V="1"/><Cell N="PinY" V="1"/><Cell N="Width" V="1"/>)"
        R"(<Cell N="Height" V="1"/><Cell N="LocPinX" V="0.5"/><Cell N="LocPinY" V="0.5"/>)"
        R"(<Section N="Connection"><Row IX="0"><Cell N="X" V="0"/></Row></Section><Text> </Text></Shape>)";
    page1.insert(page1.rfind("</Shapes>"), foreign);  // the page's own shapes
    package.write("visio/pages/page1.xml", page1);
    { std::ofstream(file, std::ios::binary) << package.toBytes(); }

    // Update mode: the old block goes, a page comes.
    state().documents.push_back(openDocumentFile(file, Document::Kind::Drawing, "d.vsdx"));
    state().activate(state().documents.back());
    auto& shapes = drawing().pages.front()->shapes;
    const std::string frameXml = shapes[0]->sourceXml;
    shapes.erase(shapes.begin() + 2);
    app()->object("ActiveDocument")->object("Pages")->call("Add", {});
    drop("Рамка");
    drop("Основная надпись ф6");
    saveDocumentFile(drawing(), file, stencils());

    const auto saved = package::Package::fromBytes(readFile(file));
    EXPECT_EQ(saved.read("docProps/custom.xml"), "<Properties>kept</Properties>");
    const auto reopened = openDocumentFile(file, Document::Kind::Drawing, "d.vsdx");
    ASSERT_EQ(reopened->pages.size(), 2u);
    ASSERT_EQ(shapeSummary(*reopened->pages[0]),
              (std::vector<std::string>{"2 Рамка", "2 Основная надпись ф5", "3"}));
    EXPECT_EQ(reopened->pages[0]->shapes[0]->sourceXml, frameXml);
    EXPECT_EQ(reopened->pages[0]->shapes[2]->sourceXml, foreign);
    EXPECT_EQ(shapeSummary(*reopened->pages[1]), (std::vector<std::string>{"2 Рамка", "2 Основная надпись ф6"}));
    // The drawing's masters were not copied twice.
    EXPECT_EQ(reopened->masters.size(), 3u);
}

// Every node of `xml`, however it is spelled: its depth, type, name, value
// and attributes in order.
std::string nodesOf(const std::string& xml) {
    pugi::xml_document document;
    const unsigned everything = pugi::parse_default | pugi::parse_ws_pcdata | pugi::parse_comments | pugi::parse_pi;
    EXPECT_TRUE(document.load_buffer(xml.data(), xml.size(), everything)) << xml;
    struct Lister final : pugi::xml_tree_walker {
        std::string text;
        bool for_each(pugi::xml_node& node) override {
            text += std::to_string(depth()) + " " + std::to_string(node.type()) + " " + node.name() + " [" +
                    node.value() + "]";
            for (const auto& attribute : node.attributes())
                text += std::string(" ") + attribute.name() + "=[" + attribute.value() + "]";
            text += "\n";
            return true;
        }
    } lister;
    document.traverse(lister);
    return lister.text;
}

// A shape the run does not change comes back as another program wrote it:
// the spaces between its text's runs and fields, a blank paragraph, a text
// of spaces, comments, processing instructions, a carriage return.
TEST_F(DrawingTest, KeptShapesKeepEveryNodeOfTheirXml) {
    makeDrawing(1);
    const auto file = save("d.vsdx");
    const std::string cells = R"(<Cell N="PinX" V="1"/><Cell N="PinY" V="1"/><Cell N="Width" V="1"/>)"
                              R"(<Cell N="Height" V="1"/><Cell N="LocPinX" V="0.5"/><Cell N="LocPinY" V="0.5"/>)";
    const struct {
        const char* text;  // the Text element's contents
        const char* read;  // as the program reads it
    } cases[] = {
        {R"(<cp IX="0"/>Привет<cp IX="1"/> <cp IX="0"/>мир)", "Привет мир"},
        {R"(Лист <fld IX="0">1</fld> <fld IX="1">2</fld>)", "Лист 1 2"},
        {"<pp IX=\"0\"/>первый\n<pp IX=\"1\"/>\n<pp IX=\"0\"/>третий", "первый\n\nтретий"},
        {"   ", "   "},
        {"до<!-- правка -->после<?editor keep?>", "допосле"},
        {"строка&#13;вторая", "строка\rвторая"},
        {R"(<cp IX="0" note="a&#10;b&#9;c&#13;"/>x)", "x"},
    };
    auto package = package::Package::fromBytes(readFile(file));
    std::string page1 = package.read("visio/pages/page1.xml");
    std::vector<std::string> shapes;
    for (const auto& c : cases) {
        shapes.push_back(R"(<Shape ID=")" + std::to_string(900 + shapes.size()) + R"(" Type="Shape">)" + cells +
                         "<Text>" + c.text + "</Text></Shape>");
        page1.insert(page1.rfind("</Shapes>"), shapes.back());
    }
    package.write("visio/pages/page1.xml", page1);
    { std::ofstream(file, std::ios::binary) << package.toBytes(); }

    state().documents.push_back(openDocumentFile(file, Document::Kind::Drawing, "d.vsdx"));
    state().activate(state().documents.back());
    app()->object("ActiveDocument")->object("Pages")->call("Add", {});  // a run's change elsewhere
    saveDocumentFile(drawing(), file, stencils());

    const std::string saved = package::Package::fromBytes(readFile(file)).read("visio/pages/page1.xml");
    const auto reopened = openDocumentFile(file, Document::Kind::Drawing, "d.vsdx");
    const auto& kept = reopened->pages[0]->shapes;
    ASSERT_EQ(kept.size(), 3 + std::size(cases));
    for (size_t k = 0; k < std::size(cases); ++k) {
        SCOPED_TRACE(cases[k].text);
        EXPECT_NE(saved.find(kept[3 + k]->sourceXml), std::string::npos);
        EXPECT_EQ(nodesOf(kept[3 + k]->sourceXml), nodesOf(shapes[k]));
        ASSERT_TRUE(kept[3 + k]->look.text);
        EXPECT_EQ(kept[3 + k]->look.text->text, cases[k].read);
    }
}

// A block pasted with 3,000 × 3,000 cells is refused when saved, naming its
// page and the bound, so that the window can tell it in its own words.
TEST_F(DrawingTest, ABlockTooLargeToDrawIsRefusedWithItsPageAndBound) {
    makeDrawing(2);
    auto& block = *drawing().pages[1]->shapes[2]->block;
    block.columnWidths.assign(3000, 1);
    block.rowHeights.assign(3000, 15);
    try {
        save("d.vsdx");
        FAIL() << "saved";
    } catch (const DrawingFileError& e) {
        EXPECT_EQ(e.kind(), errors::Kind::TooLarge) << e.what();
        EXPECT_EQ(e.facts().page, "2") << e.what();
        EXPECT_EQ(e.facts().file, platform::utf8FromPath(folder_ / "d.vsdx")) << e.what();
        EXPECT_EQ(e.facts().limitCells, visio::kMaxBlockCells) << e.what();
        EXPECT_EQ(std::string(e.what()).rfind("page \"2\": a pasted block of 3000 × 3000 cells", 0), 0u) << e.what();
    }
}

struct BadFile {
    const char* name;
    std::function<std::string(package::Package&)> spoil;  // the package's bytes made bad
    Document::Kind kind;
    const char* expected;                                 // in the message beside the file's name
};

class BadFileTest : public DrawingTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadFileTest, IsRefusedNamingTheFileAndThePart) {
    makeDrawing(1);
    const auto file = save("d.vsdx");
    auto package = package::Package::fromBytes(readFile(file));
    const std::string bytes = GetParam().spoil(package);
    { std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes; }
    try {
        openDocumentFile(file, GetParam().kind, "d.vsdx");
        FAIL() << "opened";
    } catch (const DrawingFileError& e) {
        EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find(GetParam().expected), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadFileTest,
    ::testing::Values(
        BadFile{"NotAZip", [](package::Package&) { return std::string("{\"pages\": 1}"); }, Document::Kind::Drawing,
                "not a drawing package"},
        BadFile{"NoContentTypes",
                [](package::Package& p) {
                    p.remove(std::string(package::kContentTypesPart));
                    return p.toBytes();
                },
                Document::Kind::Drawing, "no [Content_Types].xml"},
        BadFile{"PageTextNotUtf8",
                [](package::Package& p) {
                    std::string page = p.read("visio/pages/page1.xml");
                    page.replace(page.find("строка"), 6, "\xFF\xFE");
                    p.write("visio/pages/page1.xml", page);
                    return p.toBytes();
                },
                Document::Kind::Drawing, "part \"visio/pages/page1.xml\" is not valid UTF-8"},
        BadFile{"MasterNotUtf8",
                [](package::Package& p) {
                    std::string masters = p.read("visio/masters/masters.xml");
                    masters.replace(masters.find("NameU=\"") + 7, 2, "\xFF\xFE");
                    p.write("visio/masters/masters.xml", masters);
                    return p.toBytes();
                },
                Document::Kind::Drawing, "part \"visio/masters/masters.xml\" is not valid UTF-8"},
        BadFile{"NoDocumentPart",
                [](package::Package& p) {
                    p.remove("visio/document.xml");
                    return p.toBytes();
                },
                Document::Kind::Drawing, "no document part"},
        BadFile{"StencilWithoutMasters",
                [](package::Package& p) {
                    p.remove("visio/masters/masters.xml");
                    return p.toBytes();
                },
                Document::Kind::Stencil, "no masters part"},
        BadFile{"BrokenPagePart",
                [](package::Package& p) {
                    p.write("visio/pages/page1.xml", "<PageContents><Shapes>");
                    return p.toBytes();
                },
                Document::Kind::Drawing, "visio/pages/page1.xml"},
        BadFile{"MissingMasterPart",
                [](package::Package& p) {
                    p.remove("visio/masters/master1.xml");
                    return p.toBytes();
                },
                Document::Kind::Drawing, "visio/masters/masters.xml"},
        BadFile{"ShapeOfAMasterItLacks",
                [](package::Package& p) {
                    std::string page = p.read("visio/pages/page1.xml");
                    page.replace(page.find("Master=\"1\""), 10, "Master=\"9\"");
                    p.write("visio/pages/page1.xml", page);
                    return p.toBytes();
                },
                Document::Kind::Drawing, "master 9"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cabledraw::sim::vsdx

namespace cabledraw::sim::vsdx {
namespace {

TEST_F(DrawingTest, TemplatePackageUnderAnyNameMakesADrawingOfItsPages) {
    visio::Document model;
    model.pageWidth = "297 mm";
    model.pageHeight = "210 mm";
    model.pages.push_back(std::make_shared<visio::Page>());
    model.pages[0]->name = "Лист";
    saveDocumentFile(model, folder_ / "t.vstx", {});
    std::filesystem::copy_file(folder_ / "t.vstx", folder_ / "velmora.vst");
    std::ofstream(folder_ / "broken.vst", std::ios::binary) << std::string("PK\x03\x04", 4) << "not a zip";
    visio_->readTemplatePackagesWith(drawingFromTemplateFile);

    app()->object("Documents")->call("Add", {(folder_ / "velmora.vst").string()});
    ASSERT_EQ(drawing().pages.size(), 1u);
    EXPECT_EQ(drawing().name, "Drawing1");
    EXPECT_EQ(drawing().pages[0]->name, "Лист");
    drop("Рамка");
    const auto saved = package::Package::fromBytes(readFile(save("d.vsdx")));
    EXPECT_EQ(saved.contentType("visio/document.xml"), "application/vnd.ms-visio.drawing.main+xml");
    const auto reopened = openDocumentFile(folder_ / "d.vsdx", Document::Kind::Drawing, "d.vsdx");
    EXPECT_NEAR(visio::inchesToMm(visio::evaluateFormula(reopened->pageWidth)), 297, 1e-3);
    EXPECT_EQ(shapeSummary(*reopened->pages[0]), (std::vector<std::string>{"2 Рамка"}));

    EXPECT_THROW(app()->object("Documents")->call("Add", {(folder_ / "broken.vst").string()}),
                 automation::AutomationError);
}

}  // namespace
}  // namespace cabledraw::sim::vsdx
