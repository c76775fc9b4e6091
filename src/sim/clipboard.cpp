/*
 * Measures a copied block in millimetres and builds its text anew each time it is asked for.
 */
#include "sim/clipboard.h"

namespace cabledraw::sim {

double blockWidthMm(const CopiedBlock& block) {
    double pixels = 0;
    // A width of 13 gives 13 × 7 + 5 = 96 pixels, which is 25.4 mm.
    for (double width : block.columnWidths) pixels += width * 7 + 5;
    return pixels / 96.0 * 25.4;
}

double blockHeightMm(const CopiedBlock& block) {
    double points = 0;
    for (double height : block.rowHeights) points += height;
    return points / 72.0 * 25.4;
}

std::optional<std::string> Clipboard::text() {
    if (!block_) return text_;
    std::string text;
    for (const auto& row : block_->texts) {
        for (std::size_t c = 0; c < row.size(); ++c) text += (c ? "\t" : "") + row[c];
        text += "\r\n";
    }
    return text;
}

}  // namespace cabledraw::sim
