#pragma once
// XML parts in and out of pugixml documents. Parsing keeps the declaration
// and a text of spaces alone in its element (a cell holding " "), so that a
// document written back says what it said.

#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace cabledraw::sim::package {

// Fails with PackageError naming the part and where its XML breaks.
void parseXmlPart(pugi::xml_document& document, std::string_view partName, const std::string& bytes);
// The document as bytes, unindented, UTF-8.
std::string xmlPartBytes(const pugi::xml_document& document);

}  // namespace cabledraw::sim::package
