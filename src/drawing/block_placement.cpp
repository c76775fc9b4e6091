/*
 * Builds positions as formula text for Visio to evaluate, so a sum such as "292 mm-Height" stays
 * unevaluated here and follows the shape's own height.
 */
#include "drawing/block_placement.h"

#include "drawing/page_geometry.h"
#include "platform/number_locale.h"

namespace cabledraw::drawing {

std::string millimetresFormula(double millimetres) {
    // Universal syntax, a point before the decimals whatever the user's locale.
    return platform::NumberLocale('.').format(millimetres) + " mm";
}

Placement hangingFrom(const std::string& top) {
    return {millimetresFormula(kBlockLeftMm), top + "-Height", millimetresFormula(0), millimetresFormula(0)};
}

Placement headerPlacement() { return hangingFrom(millimetresFormula(kBlockTopMm)); }

Placement bodyPlacement(const std::string& headerHeight) {
    return {millimetresFormula(kBlockLeftMm), millimetresFormula(kBlockTopMm) + "-" + headerHeight,
            millimetresFormula(0), "Height-" + millimetresFormula(kRowsOverlapHeaderMm)};
}

// From "292 mm" and "40 mm" this makes "292 mm-40 mm-5 mm", and the text grows by two terms with
// each block. No brackets are added, so `height` has to be a single term.
std::string nextClosingTop(const std::string& top, const std::string& height) {
    return top + "-" + height + "-" + millimetresFormula(kClosingGapMm);
}

}  // namespace cabledraw::drawing
