/*
 * Finds the children of a root element or creates them where the format's order allows. The
 * constructor takes the prefix from the root's own name, and rank() turns a child's name into its
 * position in the order table, which child() uses to pick the place for a new element. The object
 * holds a handle, not a copy, so changes go straight into the caller's document, which must
 * outlive it.
 */
#include "sim/xlsx/ordered_elements.h"

#include <algorithm>
#include <array>

#include "sim/package/xml_part.h"

namespace cabledraw::sim::xlsx {

namespace {

// An entry's position is its rank, so moving one changes where missing elements are inserted.
constexpr std::array<std::string_view, 39> kWorksheetChildren = {
    "sheetPr",          "dimension",         "sheetViews",          "sheetFormatPr",   "cols",
    "sheetData",        "sheetCalcPr",       "sheetProtection",     "protectedRanges", "scenarios",
    "autoFilter",       "sortState",         "dataConsolidate",     "customSheetViews", "mergeCells",
    "phoneticPr",       "conditionalFormatting", "dataValidations", "hyperlinks",      "printOptions",
    "pageMargins",      "pageSetup",         "headerFooter",        "rowBreaks",       "colBreaks",
    "customProperties", "cellWatches",       "ignoredErrors",       "smartTags",       "drawing",
    "legacyDrawing",    "legacyDrawingHF",   "picture",             "oleObjects",      "controls",
    "webPublishItems",  "tableParts",        "extLst",              "AlternateContent"};

constexpr std::array<std::string_view, 19> kWorkbookChildren = {
    "fileVersion",  "fileSharing",    "workbookPr",       "workbookProtection", "bookViews",
    "sheets",       "functionGroups", "externalReferences", "definedNames",     "calcPr",
    "oleSize",      "customWorkbookViews", "pivotCaches", "smartTagPr",         "smartTagTypes",
    "webPublishing", "fileRecoveryPr", "webPublishObjects", "extLst"};

}  // namespace

// The arrays behind both spans last as long as the program, as OrderedElements needs of its order.
const std::span<const std::string_view> kWorksheetOrder = kWorksheetChildren;
const std::span<const std::string_view> kWorkbookOrder = kWorkbookChildren;

OrderedElements::OrderedElements(pugi::xml_node root, std::span<const std::string_view> order)
    : root_(root), order_(order) {
    const std::string_view name = root.name();
    const size_t colon = name.find(':');
    // The colon is kept, so "x:worksheet" gives "x:" and qualified() only has to join. Without a
    // colon the prefix stays empty.
    if (colon != std::string_view::npos) prefix_ = std::string(name.substr(0, colon + 1));
}

size_t OrderedElements::rank(std::string_view name) const {
    const auto it = std::find(order_.begin(), order_.end(), name);
    // A name not in the table ranks after all that are, so known elements are inserted before it
    // and it is itself appended at the end.
    return static_cast<size_t>(it - order_.begin());
}

pugi::xml_node OrderedElements::child(std::string_view name) const {
    if (pugi::xml_node found = package::childNamed(root_, name)) return found;
    const size_t wanted = rank(name);
    pugi::xml_node root = root_;  // a handle: the document is not const
    // The new element goes before the first sibling of higher rank: "cols" (4) goes before
    // "sheetData" (5), after any "sheetFormatPr" (3). Text and comments have no rank and are
    // passed over.
    for (pugi::xml_node next = root.first_child(); next; next = next.next_sibling())
        if (next.type() == pugi::node_element && rank(package::localName(next)) > wanted)
            return root.insert_child_before(qualified(name).c_str(), next);
    return root.append_child(qualified(name).c_str());
}

void OrderedElements::remove(std::string_view name) const {
    pugi::xml_node root = root_;
    // The whole subtree is destroyed, so handles into it must not be used afterwards.
    if (pugi::xml_node found = package::childNamed(root, name)) root.remove_child(found);
}

}  // namespace cabledraw::sim::xlsx
