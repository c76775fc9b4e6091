#pragma once
// The layout of a worksheet part brought from what was saved to what the
// sheet holds now: column widths (a <col> range split where only part of
// it changes, its other attributes kept), row heights, the defaults,
// merged blocks, the selection and whether its tab is selected.

#include <optional>

#include "sim/excel/sheet.h"
#include "sim/xlsx/cell_writer.h"
#include "sim/xlsx/worksheet_elements.h"

namespace cabledraw::sim::xlsx {

// Each returns whether it changed the part.
bool writeColumnWidths(const WorksheetElements& elements, const excel::Sheet& saved, const excel::Sheet& now);
bool writeRowHeights(const WorksheetElements& elements, CellWriter& cells, const excel::Sheet& saved,
                     const excel::Sheet& now);
bool writeMerged(const WorksheetElements& elements, const excel::Sheet& saved, const excel::Sheet& now);
bool writeSelection(const WorksheetElements& elements, const excel::Sheet& saved, const excel::Sheet& now);
void writeTabSelected(const WorksheetElements& elements, bool selected);

}  // namespace cabledraw::sim::xlsx
