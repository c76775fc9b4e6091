/*
 * Computes the boxes of a pasted block's cells. layoutBlock turns the column widths and row
 * heights into edge positions across the frame, notes which merged span covers each cell, and then
 * emits the cells row by row, with one entry for a whole span. Merges arrive as text such as
 * "B2:C3", and an address that does not parse is skipped.
 */
#include "sim/visio/block_layout.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace cabledraw::sim::visio {

namespace {

// Zero-based, with both ends included.
struct Span {
    size_t firstRow, firstColumn, lastRow, lastColumn;
};

// "B3" as 0-based (row, column); nullopt when it is not a cell address.
std::optional<std::pair<size_t, size_t>> parseCell(std::string_view text) {
    size_t i = 0;
    // Letters count in base 26 without a zero digit: "A" is 1, "Z" is 26 and "AA" is 1 * 26 + 1 =
    // 27. So 0 can stand for "no letter read".
    size_t column = 0;
    while (i < text.size() && std::isalpha(static_cast<unsigned char>(text[i])))
        column = column * 26 + static_cast<size_t>(std::toupper(static_cast<unsigned char>(text[i++])) - 'A' + 1);
    size_t row = 0;
    const size_t digits = i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) row = row * 10 + (text[i++] - '0');
    // Refuses "B", "3", "B0" and "B3x". As both numbers are at least 1 afterwards, the
    // subtractions below cannot wrap around.
    if (column == 0 || row == 0 || i == digits || i != text.size()) return std::nullopt;
    return std::pair{row - 1, column - 1};
}

std::optional<Span> parseSpan(std::string_view address) {
    // Without a colon, substr(0, npos) is the whole text, and that one cell serves as both
    // corners.
    const size_t colon = address.find(':');
    const auto first = parseCell(address.substr(0, colon));
    const auto last = colon == std::string_view::npos ? first : parseCell(address.substr(colon + 1));
    if (!first || !last) return std::nullopt;
    // Sorting the corners makes "C3:A1" the same span as "A1:C3".
    return Span{std::min(first->first, last->first), std::min(first->second, last->second),
                std::max(first->first, last->first), std::max(first->second, last->second)};
}

// Edges from the start, each part in proportion to its weight.
std::vector<double> edges(const std::vector<double>& weights, double start, double length, double direction) {
    double total = 0;
    for (double w : weights) total += w;
    // There is one edge more than there are weights: weights 1 and 3 over a length of 100 from 0
    // give 0, 25 and 100. If the weights sum to zero, all edges stay at the start instead of
    // dividing by zero.
    std::vector<double> result{start};
    double run = 0;
    for (double w : weights) {
        run += w;
        result.push_back(start + direction * (total > 0 ? length * run / total : 0));
    }
    return result;
}

}  // namespace

Box shapeBox(const ShapeCells& cells) {
    Box box;
    box.width = cells.millimetres("Width");
    box.height = cells.millimetres("Height");
    box.left = cells.millimetres("PinX") - cells.millimetres("LocPinX");
    box.bottom = cells.millimetres("PinY") - cells.millimetres("LocPinY");
    return box;
}

std::vector<BlockCell> layoutBlock(const CopiedBlock& block, const Box& frame) {
    const size_t rows = block.rowHeights.size();
    const size_t columns = block.columnWidths.size();
    std::vector<double> pixelWidths;
    // The constant part shifts the proportions: widths 10 and 20 weigh 75 and 145, not 1 to 2.
    for (double width : block.columnWidths) pixelWidths.push_back(width * 7 + 5);
    const auto xs = edges(pixelWidths, frame.left, frame.width, 1);
    // Because y points up, these edges fall: ys[r] is the top of row r and ys[r + 1] its bottom.
    const auto ys = edges(block.rowHeights, frame.top(), frame.height, -1);  // top down

    // Which merged span, if any, covers each cell.
    std::vector<std::optional<Span>> cover(rows * columns);
    for (const auto& address : block.merged) {
        auto span = parseSpan(address);
        // This test comes before the cut below, which could otherwise leave a last row or column
        // smaller than the first.
        if (!span || span->firstRow >= rows || span->firstColumn >= columns) continue;
        span->lastRow = std::min(span->lastRow, rows - 1);
        span->lastColumn = std::min(span->lastColumn, columns - 1);
        for (size_t r = span->firstRow; r <= span->lastRow; ++r)
            for (size_t c = span->firstColumn; c <= span->lastColumn; ++c) cover[r * columns + c] = span;
    }

    auto text = [&](size_t r, size_t c) -> std::string {
        // The texts may cover less than the grid; a cell without one gets an empty text.
        return r < block.texts.size() && c < block.texts[r].size() ? block.texts[r][c] : std::string();
    };
    std::vector<BlockCell> cells;
    for (size_t r = 0; r < rows; ++r)
        for (size_t c = 0; c < columns; ++c) {
            Span span{r, c, r, c};
            if (const auto& covering = cover[r * columns + c]) {
                // A span is emitted once, at its first cell; its other cells add nothing.
                if (covering->firstRow != r || covering->firstColumn != c) continue;
                span = *covering;
            }
            BlockCell cell;
            // The bottom is the edge under the last row and the top the edge over the first, so
            // the height comes out positive.
            cell.box = {xs[span.firstColumn], ys[span.lastRow + 1], xs[span.lastColumn + 1] - xs[span.firstColumn],
                        ys[span.firstRow] - ys[span.lastRow + 1]};
            cell.text = text(r, c);
            // A span of a single cell, even one cut down to that, does not count as merged.
            cell.merged = span.lastRow > r || span.lastColumn > c;
            cells.push_back(std::move(cell));
        }
    return cells;
}

}  // namespace cabledraw::sim::visio
