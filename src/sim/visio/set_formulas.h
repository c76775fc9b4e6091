#pragma once
// Shape.SetFormulas(SRCStream, formulaArray, Flags): the cells named by a
// stream of (section, row, cell) triples get the formulas of the list, in
// stream order, with the parse rules and errors of Cell.FormulaU. All or
// nothing: when any triple, formula or argument is refused, no cell of the
// shape changes. One formula per cell, each a text; Flags 0 (local syntax,
// the same here) or visSetUniversalSyntax (8). Returns the cells set.
// The cells are the transform row's (visSectionObject, visRowXFormOut) and
// the Value cells of the shape data rows (visSectionProp, the row's index,
// visCustPropsValue), whose formulas are texts in quotes.

#include "automation/variant.h"
#include "sim/visio/shape_cells.h"
#include "sim/visio/shape_data.h"

namespace cabledraw::sim::visio {

std::int16_t setFormulas(ShapeCells& cells, ShapeData& data, const automation::Variant& stream, const automation::Variant& formulaArray,
                         const automation::Variant& flags);

}  // namespace cabledraw::sim::visio
