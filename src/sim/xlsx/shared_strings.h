#pragma once
// The workbook's table of shared strings: rich-text runs joined, phonetic
// runs left out, escapes decoded.

#include <string>
#include <vector>

#include <pugixml.hpp>

namespace cabledraw::sim::xlsx {

// The text of a string item (`<si>` or an inline `<is>`).
std::string stringItemText(const pugi::xml_node& item);
std::vector<std::string> readSharedStrings(const pugi::xml_document& table);

}  // namespace cabledraw::sim::xlsx
