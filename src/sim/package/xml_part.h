#pragma once
// XML parts in and out of pugixml documents. Parsing keeps the declaration
// and a text of spaces alone in its element (a cell holding " "), so that a
// document written back says what it said.

#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace cabledraw::sim::package {

// What parsing keeps besides elements, attributes and the texts in them:
// `Texts` drops the whitespace between elements, comments and processing
// instructions; `Everything` keeps them, for what is written back as
// another program wrote it.
enum class XmlNodes { Texts, Everything };

// Fails with PackageError naming the part and where its XML breaks.
void parseXmlPart(pugi::xml_document& document, std::string_view partName, const std::string& bytes,
                  XmlNodes nodes = XmlNodes::Texts);
// The same, the document parsing the bytes where they lie and keeping them
// as its own: a large part held parsed is not held twice. A text alone in
// its element is held as the element's value (one node fewer for each cell
// of a sheet); text() and child_value() read and write it as before.
void parseOwnedXmlPart(pugi::xml_document& document, std::string_view partName, std::string bytes,
                       XmlNodes nodes = XmlNodes::Texts);
// The declaration every part we make opens with: XML 1.0, UTF-8, standalone.
void addXmlDeclaration(pugi::xml_document& document);
// The document as bytes, unindented, UTF-8; room for `expectedBytes` is
// made first, so that a large part is not copied as it grows.
std::string xmlPartBytes(const pugi::xml_document& document, size_t expectedBytes = 0);
// One node and what it holds, written as xmlPartBytes writes a document.
std::string xmlNodeBytes(const pugi::xml_node& node);
// The same appended to `bytes`.
void appendXmlNode(std::string& bytes, const pugi::xml_node& node);
// Appends `text` as xmlPartBytes writes an element's text: "&", "<" and
// ">" as entities, control characters but tab and line feed as character
// references; it ends at its first NUL, as a text set on a node does.
void appendXmlText(std::string& bytes, std::string_view text);
// Whether appendXmlText appends `text` as it is.
bool xmlTextAsIs(std::string_view text);

// An element's name without its namespace prefix ("x:row" is "row").
std::string_view localName(const pugi::xml_node& node);
// The first child element of that local name; a null node when none.
pugi::xml_node childNamed(const pugi::xml_node& node, std::string_view name);
// An attribute by local name ("r:id" is found as "id"); null when absent.
pugi::xml_attribute attributeNamed(const pugi::xml_node& node, std::string_view name);

}  // namespace cabledraw::sim::package
