// The template and stencil the build ships, as programs we did not write
// and Visio's file format see them: the template a one-page A3 landscape
// drawing with the document-level parts Visio's own files carry, the
// stencil's masters with their GUIDs and icons.

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "automation/automation_error.h"
#include "sim/package/package.h"
#include "sim/visio/formula.h"
#include "sim/visio/sim_visio.h"
#include "sim/vsdx/visio_files.h"
#include "support/file_bytes.h"
#include "support/shell_command.h"

namespace cabledraw::sim::vsdx {
namespace {

namespace fs = std::filesystem;

fs::path shipped(const char* name) { return fs::path(CABLEDRAW_BINARY).parent_path() / name; }

pugi::xml_document part(const package::Package& package, const std::string& name) {
    pugi::xml_document xml;
    EXPECT_TRUE(xml.load_string(package.read(name).c_str())) << name;
    return xml;
}

std::vector<std::string> childNames(pugi::xml_node node) {
    std::vector<std::string> names;
    for (auto child : node.children()) names.emplace_back(child.name());
    return names;
}

TEST(ShippedTemplate, IsAnA3LandscapePageWithTheDocumentPartsVisioWrites) {
    const fs::path file = shipped("velmora.vstx");
    const auto raw = cabledraw::testing::runCommand("vsd2raw '" + file.string() + "'", cabledraw::testing::Stderr::Dropped);
    ASSERT_EQ(raw.status, 0);
    EXPECT_NE(raw.out.find("startPage(draw:name: Page-1, svg:height: 11.6929in, svg:width: 16.5354in)"),
              std::string::npos)
        << raw.out;
    EXPECT_NE(raw.out.find("dc:title: velmora.vstx"), std::string::npos) << raw.out;

    const auto package = package::Package::fromBytes(cabledraw::testing::readFile(file));
    EXPECT_EQ(package.contentType("visio/document.xml"), "application/vnd.ms-visio.template.main+xml");
    EXPECT_EQ(package.contentType("docProps/core.xml"), "application/vnd.openxmlformats-package.core-properties+xml");
    EXPECT_EQ(package.contentType("docProps/app.xml"),
              "application/vnd.openxmlformats-officedocument.extended-properties+xml");
    EXPECT_TRUE(package.relatedPart("", "http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties"));
    const auto document = part(package, "visio/document.xml");
    const auto root = document.document_element();
    EXPECT_EQ(childNames(root), (std::vector<std::string>{"DocumentSettings", "Colors", "FaceNames", "StyleSheets"}));
    EXPECT_TRUE(root.child("FaceNames").find_child_by_attribute("FaceName", "NameU", "Calibri"));
    const auto styles = root.child("StyleSheets");
    EXPECT_STREQ(styles.find_child_by_attribute("StyleSheet", "ID", "0").attribute("NameU").value(), "No Style");
    // The default styles the settings name are there.
    for (const char* setting : {"DefaultTextStyle", "DefaultLineStyle", "DefaultFillStyle"})
        EXPECT_TRUE(styles.find_child_by_attribute("StyleSheet", "ID", root.child("DocumentSettings").attribute(setting).value()))
            << setting;
}

// As Visio takes templates: the package makes a drawing, the JSON file it
// was made from is refused.
TEST(ShippedTemplate, MakesADrawingWhereJsonTemplatesAreRefused) {
    auto visio = SimVisio::withState({}, nullptr);
    visio->readTemplatePackagesWith(drawingFromTemplateFile);
    const auto documents = visio->application()->object("Documents");
    EXPECT_THROW(documents->call("Add", {std::string(CABLEDRAW_SOURCE_DIR "/samples/office/velmora.vst")}),
                 automation::AutomationError);
    const auto drawing = documents->object("Add", {shipped("velmora.vstx").string()});
    EXPECT_EQ(drawing->get("Name").asText(), "Drawing1");
    const auto& made = *visio->state().documents.at(0);
    ASSERT_EQ(made.pages.size(), 1u);
    EXPECT_NEAR(visio::inchesToMm(visio::evaluateFormula(made.pageWidth)), 420, 1e-3);
    EXPECT_NEAR(visio::inchesToMm(visio::evaluateFormula(made.pageHeight)), 297, 1e-3);
}

TEST(ShippedStencil, EachMasterHasItsOwnGuidsAndAnIcon) {
    const auto package = package::Package::fromBytes(cabledraw::testing::readFile(shipped("orvanta.vssx")));
    const auto masters = part(package, "visio/masters/masters.xml");
    const std::regex guid("\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}");
    std::set<std::string> ids;
    int count = 0;
    for (auto master : masters.document_element().children("Master")) {
        ++count;
        SCOPED_TRACE(master.attribute("NameU").value());
        for (const char* attribute : {"BaseID", "UniqueID"}) {
            const std::string id = master.attribute(attribute).value();
            EXPECT_TRUE(std::regex_match(id, guid)) << attribute << " " << id;
            ids.insert(id);
        }
        // An .ico of one 32 × 32 image: its header, base64.
        EXPECT_TRUE(std::string(master.child("Icon").text().get()).starts_with("AAABAAEAICA"));
        EXPECT_EQ(master.attribute("IconSize").as_int(), 1);
    }
    EXPECT_EQ(count, 3);
    EXPECT_EQ(ids.size(), 6u) << "every GUID its own";
    EXPECT_TRUE(package.relatedPart("", "http://schemas.openxmlformats.org/officeDocument/2006/relationships/extended-properties"));
}

}  // namespace
}  // namespace cabledraw::sim::vsdx
