/*
 * Builds the document-level XML of a newly made Visio package with pugixml. newDocumentPart()
 * returns the bytes of the document part: settings, colour table, face names and two style sheets,
 * which refer to each other by index and ID, so those numbers have to stay in step.
 * addDocumentProperties() instead writes into the package it is given, adding the core and
 * application property parts along with their content types and relationships.
 */
#include "sim/vsdx/document_part.h"

#include <set>

#include <pugixml.hpp>

#include "sim/package/xml_part.h"
#include "sim/vsdx/shape_xml.h"
#include "sim/vsdx/vsdx_names.h"

namespace cabledraw::sim::vsdx {

namespace {

// The face of texts that name none; also what pasted blocks fall back to.
constexpr const char* kDefaultFace = "Calibri";

// Adds the fonts named by this look and, by recursion, by its nested sub-shapes. Looks without
// text, or whose text names no font, add nothing; the caller seeds the set with the default face.
void collectFaces(const visio::ShapeLook& look, std::set<std::string>& faces) {
    if (look.text && !look.text->font.empty()) faces.insert(look.text->font);
    for (const auto& sub : look.subShapes) collectFaces(sub.look, faces);
}

pugi::xml_node addValueCell(pugi::xml_node parent, const char* name, const char* value) {
    auto cell = parent.append_child("Cell");
    cell.append_attribute("N") = name;
    cell.append_attribute("V") = value;
    return cell;
}

// Writes a section holding a single row, IX 0, with one Cell per pair, which is the form the
// style's character and paragraph formatting takes here.
void addSection(pugi::xml_node style, const char* name, std::initializer_list<std::pair<const char*, const char*>> cells) {
    auto row = style.append_child("Section");
    row.append_attribute("N") = name;
    auto first = row.append_child("Row");
    first.append_attribute("IX") = 0;
    for (const auto& [cell, value] : cells) addValueCell(first, cell, value);
}

// The ID is what other elements refer to: the LineStyle, FillStyle and TextStyle of "Normal" name
// 0, and the document settings name 0 and 1. Changing an ID means changing those too.
pugi::xml_node addStyleSheet(pugi::xml_node sheets, int id, const char* name) {
    auto sheet = sheets.append_child("StyleSheet");
    sheet.append_attribute("ID") = id;
    sheet.append_attribute("NameU") = name;
    sheet.append_attribute("IsCustomNameU") = 1;
    sheet.append_attribute("Name") = name;
    sheet.append_attribute("IsCustomName") = 1;
    return sheet;
}

// "No Style", which every other style rests on, with the cells a shape
// inherits when it sets none; "Normal" for text, lines and fills, as
// Visio names its own.
void addStyleSheets(pugi::xml_node root) {
    auto sheets = root.append_child("StyleSheets");
    auto none = addStyleSheet(sheets, 0, "No Style");
    // Only the first entry spells out std::pair; the braced ones after it take its type. Lengths
    // are in inches, so the line weight 0.0104166… is 1/96 inch, or 0.75 point. The colours are
    // indices into the Colors table: lines use 0 (black) and the fill foreground 1 (white).
    for (const auto& [cell, value] :
         {std::pair{"EnableLineProps", "1"}, {"EnableFillProps", "1"}, {"EnableTextProps", "1"}, {"HideForApply", "0"},
          {"LineWeight", "0.01041666666666667"}, {"LineColor", "0"}, {"LinePattern", "1"}, {"Rounding", "0"},
          {"BeginArrow", "0"}, {"EndArrow", "0"}, {"LineCap", "0"}, {"FillForegnd", "1"}, {"FillBkgnd", "0"},
          {"FillPattern", "1"}, {"ShdwPattern", "0"}, {"LeftMargin", "0"}, {"RightMargin", "0"}, {"TopMargin", "0"},
          {"BottomMargin", "0"}, {"VerticalAlign", "1"}, {"TextBkgnd", "0"}, {"TextDirection", "0"}})
        addValueCell(none, cell, value);
    // The size is in inches as well: 0.1666… × 72 is 12 points. The font is given by name, and
    // newDocumentPart() puts that same name among the face names whatever the masters use.
    addSection(none, "Character", {{"Font", kDefaultFace}, {"Color", "0"}, {"Style", "0"}, {"Size", "0.1666666666666667"}});
    addSection(none, "Paragraph", {{"IndFirst", "0"}, {"IndLeft", "0"}, {"IndRight", "0"}, {"HorzAlign", "1"}});
    auto normal = addStyleSheet(sheets, 1, "Normal");
    // The three references to sheet 0 make "Normal" inherit lines, fills and text from "No Style",
    // so it needs no formatting cells of its own beyond the enabling ones.
    normal.append_attribute("LineStyle") = 0;
    normal.append_attribute("FillStyle") = 0;
    normal.append_attribute("TextStyle") = 0;
    addValueCell(normal, "EnableLineProps", "1");
    addValueCell(normal, "EnableFillProps", "1");
    addValueCell(normal, "EnableTextProps", "1");
}

}  // namespace

std::string newDocumentPart(const visio::Document& document) {
    pugi::xml_document xml;
    package::addXmlDeclaration(xml);
    auto root = xml.append_child("VisioDocument");
    root.append_attribute("xmlns") = kVisioNamespace;
    root.append_attribute("xmlns:r") = kRelationshipsNamespace;
    // Keeps white space in the part's text significant to whoever parses it.
    root.append_attribute("xml:space") = "preserve";

    auto settings = root.append_child("DocumentSettings");
    settings.append_attribute("TopPage") = 0;
    // Text, lines and fills start from style sheet 1 ("Normal"), guides from sheet 0 ("No Style");
    // both are added by addStyleSheets() below.
    settings.append_attribute("DefaultTextStyle") = 1;
    settings.append_attribute("DefaultLineStyle") = 1;
    settings.append_attribute("DefaultFillStyle") = 1;
    settings.append_attribute("DefaultGuideStyle") = 0;
    settings.append_child("GlueSettings").text() = 9;
    settings.append_child("SnapSettings").text() = 65847;
    settings.append_child("SnapExtensions").text() = 34;
    settings.append_child("DynamicGridEnabled").text() = 0;
    settings.append_child("ProtectStyles").text() = 0;
    settings.append_child("ProtectShapes").text() = 0;
    settings.append_child("ProtectMasters").text() = 0;
    settings.append_child("ProtectBkgnds").text() = 0;

    // The colours the cells' indices name: black and white first.
    auto colors = root.append_child("Colors");
    // A colour's place in this list is its IX, so reordering the list would recolour each cell
    // that names a colour by index.
    int index = 0;
    for (const char* rgb : {"#000000", "#FFFFFF", "#FF0000", "#00FF00", "#0000FF", "#FFFF00", "#FF00FF", "#00FFFF"}) {
        auto entry = colors.append_child("ColorEntry");
        entry.append_attribute("IX") = index++;
        entry.append_attribute("RGB") = rgb;
    }

    // The set drops duplicates and sorts: masters using Arial twice and one text without a font
    // give Arial, then Calibri. Sub-shapes' fonts are included, but fonts used only by shapes on
    // pages are not gathered here.
    std::set<std::string> faces{kDefaultFace};
    for (const auto& master : document.masters) collectFaces(master->look, faces);
    auto faceNames = root.append_child("FaceNames");
    for (const auto& face : faces) {
        auto node = faceNames.append_child("FaceName");
        node.append_attribute("NameU") = face.c_str();
    }
    addStyleSheets(root);
    return package::xmlPartBytes(xml);
}

// Each of the two parts takes three steps: its bytes, its content type, and a relationship from
// the package itself, for which the empty source name stands. Without the relationship a reader
// that follows the package's relationships would not find the part.
void addDocumentProperties(package::Package& package, const std::string& title) {
    pugi::xml_document core;
    package::addXmlDeclaration(core);
    auto properties = core.append_child("cp:coreProperties");
    properties.append_attribute("xmlns:cp") = "http://schemas.openxmlformats.org/package/2006/metadata/core-properties";
    properties.append_attribute("xmlns:dc") = "http://purl.org/dc/elements/1.1/";
    properties.append_attribute("xmlns:dcterms") = "http://purl.org/dc/terms/";
    properties.append_attribute("xmlns:xsi") = "http://www.w3.org/2001/XMLSchema-instance";
    // pugixml escapes the text when it is written out, so a title with & or < needs no
    // preparation.
    properties.append_child("dc:title").text() = title.c_str();
    properties.append_child("dc:creator").text() = "cabledraw";
    properties.append_child("dc:language").text() = "ru-RU";
    package.write("docProps/core.xml", package::xmlPartBytes(core));
    package.setContentType("docProps/core.xml", "application/vnd.openxmlformats-package.core-properties+xml");
    package.addRelationship("", "http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties",
                            "docProps/core.xml");

    pugi::xml_document app;
    package::addXmlDeclaration(app);
    auto extended = app.append_child("Properties");
    extended.append_attribute("xmlns") = "http://schemas.openxmlformats.org/officeDocument/2006/extended-properties";
    extended.append_attribute("xmlns:vt") = "http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes";
    extended.append_child("Application").text() = "cabledraw";
    extended.append_child("DocSecurity").text() = 0;
    package.write("docProps/app.xml", package::xmlPartBytes(app));
    package.setContentType("docProps/app.xml", "application/vnd.openxmlformats-officedocument.extended-properties+xml");
    package.addRelationship("", "http://schemas.openxmlformats.org/officeDocument/2006/relationships/extended-properties",
                            "docProps/app.xml");
}

}  // namespace cabledraw::sim::vsdx
