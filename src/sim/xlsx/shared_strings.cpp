#include "sim/xlsx/shared_strings.h"

#include "sim/package/xml_part.h"
#include "sim/xlsx/cell_values.h"

namespace cabledraw::sim::xlsx {

using package::localName;

std::string stringItemText(const pugi::xml_node& item) {
    std::string text;
    for (const pugi::xml_node& child : item.children()) {
        if (localName(child) == "t") {
            text += child.child_value();
        } else if (localName(child) == "r") {
            if (const pugi::xml_node run = package::childNamed(child, "t")) text += run.child_value();
        }
    }
    return decodeEscapes(text);
}

std::vector<std::string> readSharedStrings(const pugi::xml_document& table) {
    std::vector<std::string> strings;
    for (const pugi::xml_node& item : table.document_element().children())
        if (localName(item) == "si") strings.push_back(stringItemText(item));
    return strings;
}

}  // namespace cabledraw::sim::xlsx
