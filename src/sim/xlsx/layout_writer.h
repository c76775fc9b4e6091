#pragma once
// The layout of a worksheet part brought from what was saved to what the
// sheet holds now: column widths (a <col> range split where only part of
// it changes, its other attributes kept), row heights, the defaults,
// merged blocks, the selection and whether its tab is selected.

#include <optional>
#include <set>

#include "sim/excel/sheet.h"
#include "sim/xlsx/cell_writer.h"
#include "sim/xlsx/ordered_elements.h"

namespace cabledraw::sim::xlsx {

// The rows whose height, the default's included, differs.
std::set<int> changedRowHeights(const excel::Sheet& saved, const excel::Sheet& now);

// Each leaves the part as it is where nothing it writes changed.
void writeColumnWidths(const OrderedElements& elements, const excel::Sheet& saved, const excel::Sheet& now);
void writeRowHeights(const OrderedElements& elements, CellWriter& cells, const excel::Sheet& saved,
                     const excel::Sheet& now);
void writeMerged(const OrderedElements& elements, const excel::Sheet& saved, const excel::Sheet& now);
void writeSelection(const OrderedElements& elements, const excel::Sheet& saved, const excel::Sheet& now);
void writeTabSelected(const OrderedElements& elements, bool selected);

}  // namespace cabledraw::sim::xlsx
