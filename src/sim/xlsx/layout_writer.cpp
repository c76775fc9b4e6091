#include "sim/xlsx/layout_writer.h"

#include <charconv>
#include <set>
#include <vector>

#include "sim/package/xml_part.h"
#include "sim/xlsx/column_widths.h"
#include "sim/xlsx/sheet_views.h"

namespace cabledraw::sim::xlsx {

namespace {

using package::childNamed;
using package::localName;

std::string number(double value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

void setAttribute(pugi::xml_node node, const char* name, const std::string& value) {
    pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute) attribute = node.append_attribute(name);
    attribute = value.c_str();
}

// A column or row of no size is hidden, as Excel saves it.
void setHidden(pugi::xml_node node, double size) {
    if (size > 0)
        node.remove_attribute("hidden");
    else
        setAttribute(node, "hidden", "1");
}

// The indexes at which the two maps, with their defaults, give different
// sizes: both walked once, side by side, since a journal gives every row
// its height.
std::set<int> changedSizes(const std::map<int, double>& saved, double savedDefault,
                           const std::map<int, double>& now, double nowDefault) {
    std::set<int> changed;
    auto a = saved.begin();
    auto b = now.begin();
    while (a != saved.end() || b != now.end()) {
        if (b == now.end() || (a != saved.end() && a->first < b->first)) {
            if (a->second != nowDefault) changed.insert(changed.end(), a->first);
            ++a;
        } else if (a == saved.end() || b->first < a->first) {
            if (b->second != savedDefault) changed.insert(changed.end(), b->first);
            ++b;
        } else {
            if (a->second != b->second) changed.insert(changed.end(), a->first);
            ++a, ++b;
        }
    }
    return changed;
}

pugi::xml_node sheetView(const OrderedElements& elements) {
    pugi::xml_node views = elements.child("sheetViews");
    pugi::xml_node view = childNamed(views, "sheetView");
    if (!view) {
        view = views.append_child(elements.qualified("sheetView").c_str());
        view.append_attribute("workbookViewId") = 0;
    }
    return view;
}

void setWidth(pugi::xml_node col, double columnWidth) {
    setAttribute(col, "width", number(fileWidthFromColumnWidth(columnWidth)));
    setAttribute(col, "customWidth", "1");
    setHidden(col, columnWidth);
}

}  // namespace

void writeColumnWidths(const OrderedElements& elements, const excel::Sheet& saved, const excel::Sheet& now) {
    const std::set<int> changed =
        changedSizes(saved.columnWidths, saved.defaultColumnWidth, now.columnWidths, now.defaultColumnWidth);
    const bool defaultChanged = saved.defaultColumnWidth != now.defaultColumnWidth;
    if (changed.empty() && !defaultChanged) return;
    if (defaultChanged)
        setAttribute(elements.child("sheetFormatPr"), "defaultColWidth",
                     number(fileWidthFromColumnWidth(now.defaultColumnWidth)));
    if (changed.empty()) return;

    pugi::xml_node cols = elements.child("cols");
    std::vector<pugi::xml_node> ranges;
    for (pugi::xml_node col : cols.children())
        if (localName(col) == "col") ranges.push_back(col);
    std::set<int> uncovered = changed;
    for (pugi::xml_node col : ranges) {
        const int first = col.attribute("min").as_int();
        const int last = col.attribute("max").as_int();
        for (auto it = uncovered.lower_bound(first); it != uncovered.end() && *it <= last;) it = uncovered.erase(it);
        if (changed.lower_bound(first) == changed.end() || *changed.lower_bound(first) > last) continue;
        // Runs of columns alike in whether and how they changed, each a
        // copy of the range with its own bounds.
        int start = first;
        while (start <= last) {
            const bool isChanged = changed.contains(start);
            const double width = now.columnWidth(start);
            int end = start;
            while (end < last && changed.contains(end + 1) == isChanged &&
                   (!isChanged || now.columnWidth(end + 1) == width))
                ++end;
            pugi::xml_node piece = cols.insert_copy_before(col, col);
            piece.attribute("min") = start;
            piece.attribute("max") = end;
            if (isChanged) setWidth(piece, width);
            start = end + 1;
        }
        cols.remove_child(col);
    }
    for (auto it = uncovered.begin(); it != uncovered.end();) {
        const double width = now.columnWidth(*it);
        const int first = *it;
        int last = first;
        while (++it != uncovered.end() && *it == last + 1 && now.columnWidth(*it) == width) ++last;
        pugi::xml_node col;
        for (pugi::xml_node other : cols.children())
            if (localName(other) == "col" && other.attribute("min").as_int() > first) {
                col = cols.insert_child_before(elements.qualified("col").c_str(), other);
                break;
            }
        if (!col) col = cols.append_child(elements.qualified("col").c_str());
        col.append_attribute("min") = first;
        col.append_attribute("max") = last;
        setWidth(col, width);
    }
}

std::set<int> changedRowHeights(const excel::Sheet& saved, const excel::Sheet& now) {
    // The same heights set: only the default, written apart, may differ.
    if (saved.rowHeights.sameAs(now.rowHeights)) return {};
    return changedSizes(saved.rowHeights.all(), saved.defaultRowHeight, now.rowHeights.all(), now.defaultRowHeight);
}

void writeRowHeights(const OrderedElements& elements, CellWriter& cells, const excel::Sheet& saved,
                     const excel::Sheet& now) {
    const std::set<int> changed = changedRowHeights(saved, now);
    const bool defaultChanged = saved.defaultRowHeight != now.defaultRowHeight;
    if (defaultChanged)
        setAttribute(elements.child("sheetFormatPr"), "defaultRowHeight", number(now.defaultRowHeight));
    for (const int index : changed) {
        pugi::xml_node row = cells.row(index);
        const double height = now.rowHeight(index);
        setAttribute(row, "ht", number(height));
        setAttribute(row, "customHeight", "1");
        setHidden(row, height);
    }
}

void writeMerged(const OrderedElements& elements, const excel::Sheet& saved, const excel::Sheet& now) {
    const std::vector<excel::Block> blocks = now.merged.all();
    if (blocks == saved.merged.all()) return;
    elements.remove("mergeCells");
    if (blocks.empty()) return;
    pugi::xml_node merges = elements.child("mergeCells");
    merges.append_attribute("count") = static_cast<unsigned long long>(blocks.size());
    for (const excel::Block& block : blocks)
        merges.append_child(elements.qualified("mergeCell").c_str()).append_attribute("ref") =
            excel::blockAddress(block).c_str();
}

void writeSelection(const OrderedElements& elements, const excel::Sheet& saved, const excel::Sheet& now) {
    if (saved.selection == now.selection && saved.activeCell == now.activeCell) return;
    pugi::xml_node view = sheetView(elements);
    const pugi::xml_node pane = childNamed(view, "pane");
    pugi::xml_node chosen = focusedSelection(view);
    if (!chosen) {
        const std::string activePane = pane ? pane.attribute("activePane").as_string("topLeft") : "";
        chosen = pane ? view.insert_child_after(elements.qualified("selection").c_str(), pane)
                      : view.prepend_child(elements.qualified("selection").c_str());
        if (pane) chosen.append_attribute("pane") = activePane.c_str();
    }
    chosen.remove_attribute("activeCellId");
    setAttribute(chosen, "activeCell", excel::cellAddress(now.activeCell));
    setAttribute(chosen, "sqref", excel::blockAddress(now.selection));
}

void writeTabSelected(const OrderedElements& elements, bool selected) {
    pugi::xml_node view = sheetView(elements);
    if (selected)
        setAttribute(view, "tabSelected", "1");
    else
        view.remove_attribute("tabSelected");
}

}  // namespace cabledraw::sim::xlsx
