#pragma once
// Shape.SetFormulas(SRCStream, formulaArray, Flags): the cells named by a
// stream of (section, row, cell) triples get the formulas of the list, in
// stream order, with the parse rules and errors of Cell.FormulaU. All or
// nothing: when any triple, formula or argument is refused, no cell of the
// shape changes. One formula per cell, each a text; Flags 0 (local syntax,
// the same here) or visSetUniversalSyntax (8). Returns the cells set.

#include "automation/variant.h"
#include "sim/visio/shape_cells.h"

namespace cabledraw::sim::visio {

std::int16_t setFormulas(ShapeCells& cells, const automation::Variant& stream, const automation::Variant& formulaArray,
                         const automation::Variant& flags);

}  // namespace cabledraw::sim::visio
