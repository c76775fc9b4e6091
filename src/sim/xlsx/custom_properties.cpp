/*
 * Turns a workbook's custom properties part into a list of named, typed values. The package
 * overload finds the part through the package's own relationships, parses it and hands the
 * document to the other overload, which passes the first element inside each property to valueOf.
 * Failure is contained at two levels: a property that can't be used is skipped, while a part that
 * can't be read gives an empty list.
 */
#include "sim/xlsx/custom_properties.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "automation/day_serial.h"
#include "sim/package/package_error.h"
#include "sim/package/xml_part.h"
#include "sim/text_case.h"

namespace cabledraw::sim::xlsx {

namespace {

using automation::Variant;
using package::localName;

constexpr size_t kMostProperties = 1000;
// Office keeps a text property to 255 characters; other producers write
// longer ones, which are kept up to this.
constexpr size_t kLongestText = 8192;

template <class Number>
std::optional<Number> parsed(std::string_view text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole text: "12abc" stops short of the end, while " 12", "+12" and
    // a value out of range fail outright.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

bool isOneOf(std::string_view name, std::initializer_list<std::string_view> names) {
    for (const auto candidate : names)
        if (name == candidate) return true;
    return false;
}

// "2026-12-18T10:30:00Z" (seconds and the zone optional) as a serial number.
std::optional<double> dateSerial(std::string_view text) {
    int year = 0;
    unsigned month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // sscanf needs a terminated string, which a view does not promise. The cut at 40 characters
    // leaves ample room for a date and time.
    const std::string copy(text.substr(0, 40));
    const int fields = std::sscanf(copy.c_str(), "%4d-%2u-%2uT%2u:%2u:%2u", &year, &month, &day, &hour, &minute, &second);
    // Three fields are enough, so a date alone passes with its time left at midnight. Whatever
    // follows the seconds, a fraction or a zone, is not read and shifts nothing.
    if (fields < 3 || year < 1 || month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 ||
        second > 60)
        return std::nullopt;
    // The time is the fraction of the day: 10:30:00 is 37800 / 86400 = 0.4375.
    return static_cast<double>(automation::daySerial(year, month, day)) + (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
}

std::optional<Variant> valueOf(const pugi::xml_node& node) {
    const std::string_view type = localName(node);
    const std::string_view text = node.text().get();
    if (isOneOf(type, {"lpwstr", "lpstr", "bstr"})) {
        if (text.size() > kLongestText) return std::nullopt;
        return Variant(std::string(text));
    }
    if (isOneOf(type, {"i1", "i2", "i4", "int", "ui1", "ui2", "ui4", "uint"})) {
        // Read wider than Int32 so that a large unsigned value still passes: 3000000000 fits no
        // Int32 and is given as a double.
        const auto number = parsed<long long>(text);
        if (!number) return std::nullopt;
        if (*number >= std::numeric_limits<std::int32_t>::min() && *number <= std::numeric_limits<std::int32_t>::max())
            return Variant(static_cast<std::int32_t>(*number));
        return Variant(static_cast<double>(*number));
    }
    if (isOneOf(type, {"i8", "ui8", "r4", "r8", "decimal"})) {
        const auto number = parsed<double>(text);
        // from_chars also accepts "inf" and "nan", which are refused here.
        if (!number || !std::isfinite(*number)) return std::nullopt;
        return Variant(*number);
    }
    if (type == "bool") {
        if (text == "true" || text == "1") return Variant(true);
        if (text == "false" || text == "0") return Variant(false);
        return std::nullopt;
    }
    if (isOneOf(type, {"filetime", "date"})) {
        const auto serial = dateSerial(text);
        if (!serial) return std::nullopt;
        return Variant(*serial);
    }
    return std::nullopt;
}

}  // namespace

excel::DocumentProperties readCustomProperties(const pugi::xml_document& part) {
    excel::DocumentProperties properties;
    std::set<std::string> names;
    for (const pugi::xml_node& node : part.document_element().children()) {
        // Counts the properties kept, so skipped ones don't use up the limit.
        if (properties.size() == kMostProperties) break;
        if (node.type() != pugi::node_element || localName(node) != "property") continue;
        const std::string name = node.attribute("name").value();
        if (name.empty() || name.size() > excel::kLongestPropertyName) continue;
        // Text between the tags can come before the typed value, so the search goes on to the
        // first element.
        pugi::xml_node typed = node.first_child();
        while (typed && typed.type() != pugi::node_element) typed = typed.next_sibling();
        if (!typed) continue;
        auto value = valueOf(typed);
        // The value is checked before the name is recorded, so an unreadable property does not
        // claim its name and a later one may still use it. Names that fold alike count as one, and
        // the first keeps its spelling.
        if (!value || !names.insert(foldCase(name)).second) continue;
        properties.push_back({name, std::move(*value)});
    }
    return properties;
}

excel::DocumentProperties readCustomProperties(const package::Package& package) {
    for (const auto& relationship : package.relationships("")) {
        const std::string_view type = relationship.type;
        // Only the end of the type is compared, so the namespace before it does not matter. The
        // first match decides: if its part is missing, later relationships are not tried.
        if (!type.ends_with("/custom-properties")) continue;
        const auto part = package.targetPart("", relationship);
        if (!part || !package.has(*part)) return {};
        try {
            pugi::xml_document xml;
            package::parseXmlPart(xml, *part, package.read(*part));
            return readCustomProperties(xml);
        } catch (const package::PackageError&) {
            return {};
        }
    }
    return {};
}

}  // namespace cabledraw::sim::xlsx
