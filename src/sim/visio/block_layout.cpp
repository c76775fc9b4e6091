#include "sim/visio/block_layout.h"

#include <algorithm>
#include <cmath>

#include "sim/excel/cell_address.h"
#include "sim/excel/column_pixels.h"

namespace cabledraw::sim::visio {

namespace {

// Edges from the start, each part in proportion to its weight. A weight
// that is not a sensible size counts as none, so the edges never turn back.
std::vector<double> edges(const std::vector<double>& weights, double start, double length, double direction) {
    static constexpr double kLargest = 1e9;
    const auto usable = [](double w) { return std::isfinite(w) && w > 0 ? std::min(w, kLargest) : 0.0; };
    double total = 0;
    for (double w : weights) total += usable(w);
    std::vector<double> result{start};
    result.reserve(weights.size() + 1);
    double run = 0;
    for (double w : weights) {
        run += usable(w);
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

BlockLayout::BlockLayout(const ShownBlock& block, const Box& frame) : block_(block) {
    std::vector<double> pixelWidths;
    pixelWidths.reserve(block.columnWidths.size());
    for (double width : block.columnWidths) pixelWidths.push_back(sim::excel::columnPixels(width));
    xs_ = edges(pixelWidths, frame.left, frame.width, 1);
    ys_ = edges(block.rowHeights, frame.top(), frame.height, -1);

    const std::size_t rows = block.rowHeights.size();
    const std::size_t columns = block.columnWidths.size();
    for (const auto& address : block.merged) {
        const auto merge = sim::excel::parseBlock(address);
        if (!merge) continue;
        const auto top = static_cast<std::size_t>(merge->top - 1);
        const auto left = static_cast<std::size_t>(merge->left - 1);
        if (top >= rows || left >= columns) continue;
        merges_.push_back({top, left, std::min(static_cast<std::size_t>(merge->bottom - 1), rows - 1),
                           std::min(static_cast<std::size_t>(merge->right - 1), columns - 1)});
    }
}

BlockLayout::Range BlockLayout::rowsWithin(const Box& visible) const {
    const std::size_t rows = ys_.size() - 1;
    // Row r lies between ys_[r + 1] (its bottom) and ys_[r] (its top).
    const auto below = std::partition_point(ys_.begin() + 1, ys_.end(), [&](double y) { return y >= visible.top(); });
    const auto above =
        std::partition_point(ys_.begin(), ys_.end() - 1, [&](double y) { return y > visible.bottom; });
    const auto first = static_cast<std::size_t>(below - (ys_.begin() + 1));
    const auto end = static_cast<std::size_t>(above - ys_.begin());
    if (rows == 0 || first >= end) return {1, 0};
    return {first, end - 1};
}

BlockLayout::Range BlockLayout::columnsWithin(const Box& visible) const {
    const std::size_t columns = xs_.size() - 1;
    // Column c lies between xs_[c] and xs_[c + 1].
    const auto after = std::partition_point(xs_.begin() + 1, xs_.end(), [&](double x) { return x <= visible.left; });
    const auto before =
        std::partition_point(xs_.begin(), xs_.end() - 1, [&](double x) { return x < visible.right(); });
    const auto first = static_cast<std::size_t>(after - (xs_.begin() + 1));
    const auto end = static_cast<std::size_t>(before - xs_.begin());
    if (columns == 0 || first >= end) return {1, 0};
    return {first, end - 1};
}

std::size_t BlockLayout::cellsWithin(const Box& visible) const {
    const std::size_t rows = rowsWithin(visible).size();
    const std::size_t columns = columnsWithin(visible).size();
    return columns != 0 && rows > SIZE_MAX / columns ? SIZE_MAX : rows * columns;
}

BlockCell BlockLayout::cellOf(const Span& span) const {
    BlockCell cell;
    cell.box = {xs_[span.firstColumn], ys_[span.lastRow + 1], xs_[span.lastColumn + 1] - xs_[span.firstColumn],
                ys_[span.firstRow] - ys_[span.lastRow + 1]};
    const auto& texts = block_.texts;
    if (span.firstRow < texts.size() && span.firstColumn < texts[span.firstRow].size())
        cell.text = texts[span.firstRow][span.firstColumn];
    cell.merged = span.lastRow > span.firstRow || span.lastColumn > span.firstColumn;
    return cell;
}

void BlockLayout::forEachCell(const Box& visible, const std::function<void(const BlockCell&)>& draw) const {
    const Range rows = rowsWithin(visible);
    const Range columns = columnsWithin(visible);
    if (rows.size() == 0 || columns.size() == 0) return;

    // The merges that reach into the visible part, by their first row; the
    // ones covering the current row are kept in `active`.
    std::vector<std::size_t> pending;
    for (std::size_t k = 0; k < merges_.size(); ++k) {
        const Span& m = merges_[k];
        if (m.lastRow >= rows.first && m.firstRow <= rows.last && m.lastColumn >= columns.first &&
            m.firstColumn <= columns.last)
            pending.push_back(k);
    }
    std::stable_sort(pending.begin(), pending.end(), [&](std::size_t a, std::size_t b) {
        return std::max(merges_[a].firstRow, rows.first) < std::max(merges_[b].firstRow, rows.first);
    });
    std::vector<std::size_t> active;
    std::size_t next = 0;
    constexpr std::size_t kNone = SIZE_MAX;
    std::vector<std::size_t> owner(columns.size());
    const auto drawShown = [&](const Span& span) {
        const BlockCell cell = cellOf(span);
        if (cell.box.width > 0 && cell.box.height > 0) draw(cell);
    };

    for (std::size_t r = rows.first; r <= rows.last; ++r) {
        std::erase_if(active, [&](std::size_t k) { return merges_[k].lastRow < r; });
        for (; next < pending.size() && std::max(merges_[pending[next]].firstRow, rows.first) == r; ++next)
            active.push_back(pending[next]);
        std::sort(active.begin(), active.end());
        std::fill(owner.begin(), owner.end(), kNone);
        for (std::size_t k : active) {
            const Span& m = merges_[k];
            for (std::size_t c = std::max(m.firstColumn, columns.first); c <= std::min(m.lastColumn, columns.last); ++c)
                owner[c - columns.first] = k;
        }
        for (std::size_t c = columns.first; c <= columns.last; ++c) {
            const std::size_t k = owner[c - columns.first];
            if (k == kNone) {
                drawShown({r, c, r, c});
                continue;
            }
            // A merged cell is drawn whole, once: at its first cell in view.
            const Span& m = merges_[k];
            if (r == std::max(m.firstRow, rows.first) && c == std::max(m.firstColumn, columns.first)) drawShown(m);
        }
    }
}

}  // namespace cabledraw::sim::visio
