#include "sim/xlsx/default_font.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

#include "sim/package/package_error.h"
#include "sim/package/xml_part.h"

namespace cabledraw::sim::xlsx {

namespace {

using package::childNamed;
using package::localName;

// The longest font name Excel takes.
constexpr std::size_t kLongestName = 31;

// The n-th child element of that local name, null past the last.
pugi::xml_node nthChild(const pugi::xml_node& parent, std::string_view name, unsigned long long n) {
    for (const pugi::xml_node& child : parent.children()) {
        if (child.type() != pugi::node_element || localName(child) != name) continue;
        if (n-- == 0) return child;
    }
    return {};
}

bool wholeNumber(const char* text, unsigned long long& value) {
    const char* end = text + std::strlen(text);
    const auto [stop, error] = std::from_chars(text, end, value);
    return error == std::errc() && stop == end && stop != text;
}

}  // namespace

SheetFont readDefaultFont(const pugi::xml_document& styles) {
    SheetFont font;
    const pugi::xml_node sheet = styles.document_element();
    const pugi::xml_node format = childNamed(childNamed(sheet, "cellXfs"), "xf");
    unsigned long long id = 0;
    if (format.attribute("fontId") && !wholeNumber(format.attribute("fontId").value(), id)) return font;
    const pugi::xml_node entry = nthChild(childNamed(sheet, "fonts"), "font", id);
    if (!entry) return font;

    const char* sizeText = childNamed(entry, "sz").attribute("val").value();
    double points = 0;
    const char* sizeEnd = sizeText + std::strlen(sizeText);
    const auto [stop, error] = std::from_chars(sizeText, sizeEnd, points);
    if (error == std::errc() && stop == sizeEnd && std::isfinite(points) && points >= kSmallestFontPoints &&
        points <= kLargestFontPoints)
        font.points = points;

    const std::string_view name = childNamed(entry, "name").attribute("val").value();
    if (!name.empty() && name.size() <= kLongestName) font.name = name;
    return font;
}

SheetFont readDefaultFont(const package::Package& package, const std::string& part) {
    if (!package.has(part)) return {};
    try {
        pugi::xml_document styles;
        package::parseXmlPart(styles, part, package.read(part));
        return readDefaultFont(styles);
    } catch (const package::PackageError&) {
        return {};
    }
}

}  // namespace cabledraw::sim::xlsx
