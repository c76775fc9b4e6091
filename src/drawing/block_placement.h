#pragma once
// The placement formulas of the pasted blocks, in universal syntax, made
// from the page geometry: every block hangs from its top-left corner, on
// the blocks' left edge, so a later change of its height keeps its top.

#include <string>

#include "drawing/visio_surface.h"

namespace cabledraw::drawing {

// A length in millimetres as a formula: "292 mm".
std::string millimetresFormula(double millimetres);

// A block whose top edge is at `top`, a formula: "20 mm", top & "-Height",
// "0 mm", "0 mm".
Placement hangingFrom(const std::string& top);
// The header block, its top at the blocks' top: "292 mm-Height".
Placement headerPlacement();
// The body block below a header block `headerHeight` high (a formula),
// reaching up into it: PinY "292 mm-" & the height, LocPinY "Height-0.6 mm".
Placement bodyPlacement(const std::string& headerHeight);
// The top of the closing block after one whose top is `top` and whose
// height is `height`: top & "-" & height & "-5 mm".
std::string nextClosingTop(const std::string& top, const std::string& height);

}  // namespace cabledraw::drawing
