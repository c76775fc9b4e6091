#pragma once
// A text as a formula's string, as Visio's and Excel's formulas write one:
// in double quotes, a quote inside doubled. The title block's texts the
// draw command writes and the shape data the simulated Visio gives back
// are written alike.

#include <string>
#include <string_view>

namespace cabledraw::automation {

inline std::string textFormula(std::string_view text) {
    std::string formula = "\"";
    for (const char c : text) {
        if (c == '"') formula += '"';
        formula += c;
    }
    return formula + "\"";
}

}  // namespace cabledraw::automation
