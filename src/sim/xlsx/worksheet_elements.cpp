/*
 * Finds, creates or removes a worksheet's child elements, so that a created one lands where the
 * format's sequence wants it and carries the prefix of the root element. A lookup by name comes
 * first, and only when it finds nothing does the table of names decide the place.
 */
#include "sim/xlsx/worksheet_elements.h"

#include <algorithm>
#include <array>

#include "sim/package/xml_part.h"

namespace cabledraw::sim::xlsx {

namespace {

constexpr std::array<std::string_view, 39> kOrder = {
    "sheetPr",          "dimension",         "sheetViews",          "sheetFormatPr",   "cols",
    "sheetData",        "sheetCalcPr",       "sheetProtection",     "protectedRanges", "scenarios",
    "autoFilter",       "sortState",         "dataConsolidate",     "customSheetViews", "mergeCells",
    "phoneticPr",       "conditionalFormatting", "dataValidations", "hyperlinks",      "printOptions",
    "pageMargins",      "pageSetup",         "headerFooter",        "rowBreaks",       "colBreaks",
    "customProperties", "cellWatches",       "ignoredErrors",       "smartTags",       "drawing",
    "legacyDrawing",    "legacyDrawingHF",   "picture",             "oleObjects",      "controls",
    "webPublishItems",  "tableParts",        "extLst",              "AlternateContent"};

// A name the table lacks ranks after every listed one, so a listed element is inserted ahead of an
// unlisted one.
size_t rank(std::string_view name) {
    const auto it = std::find(kOrder.begin(), kOrder.end(), name);
    return it == kOrder.end() ? kOrder.size() : static_cast<size_t>(it - kOrder.begin());
}

}  // namespace

WorksheetElements::WorksheetElements(pugi::xml_node worksheet) : worksheet_(worksheet) {
    const std::string_view name = worksheet.name();
    const size_t colon = name.find(':');
    // The colon stays in the prefix: "x:worksheet" gives "x:", and a root without one leaves it
    // empty, so qualified() needs no case of its own.
    if (colon != std::string_view::npos) prefix_ = std::string(name.substr(0, colon + 1));
}

pugi::xml_node WorksheetElements::child(std::string_view name) const {
    if (pugi::xml_node found = package::childNamed(worksheet_, name)) return found;
    const size_t wanted = rank(name);
    pugi::xml_node worksheet = worksheet_;  // a handle: the document is not const
    // The first element of a higher rank marks the place. With sheetData (5) and pageMargins (20)
    // present, a missing mergeCells (14) goes before pageMargins; with sheetData alone it is
    // appended.
    for (pugi::xml_node next = worksheet.first_child(); next; next = next.next_sibling())
        if (next.type() == pugi::node_element && rank(package::localName(next)) > wanted)
            return worksheet.insert_child_before(qualified(name).c_str(), next);
    return worksheet.append_child(qualified(name).c_str());
}

void WorksheetElements::remove(std::string_view name) const {
    pugi::xml_node worksheet = worksheet_;
    if (pugi::xml_node found = package::childNamed(worksheet, name)) worksheet.remove_child(found);
}

}  // namespace cabledraw::sim::xlsx
