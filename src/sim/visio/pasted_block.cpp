#include "sim/visio/pasted_block.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "sim/visio/block_borders.h"
#include "sim/visio/block_layout.h"
#include "sim/visio/formula.h"

namespace cabledraw::sim::visio {

namespace {

bool looksNumeric(const std::string& text) {
    double value;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

double toMicroInches(double inches) { return std::round(inches * 1e6) / 1e6; }

}  // namespace

TextAlign blockCellAlignment(const BlockCell& cell) {
    return cell.merged || looksNumeric(cell.text) ? TextAlign::Center : TextAlign::Left;
}

double blockTextPoints(const ShownBlock& block, double heightMm) {
    const double natural = blockHeightMm(block);
    if (natural <= 0) return block.font.points;
    // A block placed at the size it was pasted at, its height a formula in
    // millimetres to four places, keeps the font's own size.
    constexpr double kSameHeight = 1e-4;
    const double ratio = heightMm / natural;
    return std::fabs(ratio - 1) < kSameHeight ? block.font.points : std::max(0.0, block.font.points * ratio);
}

ShapeLook blockLook(const ShownBlock& block, double widthMm, double heightMm, const TextFit& fit) {
    ShapeLook look;
    look.lineWeight = mmToInches(kBlockLineMm);
    const Box frame{0, 0, widthMm, heightMm};
    const BlockLayout layout(block, frame);
    if (layout.cellsWithin(frame) > kMaxBlockCells)
        throw errors::Error(errors::Kind::TooLarge, "a pasted block of " + std::to_string(block.rowHeights.size()) + " × " +
                                std::to_string(block.columnWidths.size()) + " cells is more than " +
                                std::to_string(kMaxBlockCells) + " cells, too many to draw",
                            {.limitCells = kMaxBlockCells});
    const SheetFont font{block.font.name, blockTextPoints(block, heightMm)};
    std::vector<CellRect> rects;
    int id = 2;
    layout.forEachCell(frame, [&](const BlockCell& cell) {
        // To a millionth of an inch, far below what any reader shows: a
        // number of a few digits in the file instead of seventeen.
        const double left = toMicroInches(mmToInches(cell.box.left)), bottom = toMicroInches(mmToInches(cell.box.bottom));
        const double w = toMicroInches(toMicroInches(mmToInches(cell.box.right())) - left);
        const double h = toMicroInches(toMicroInches(mmToInches(cell.box.top())) - bottom);
        rects.push_back({left, bottom, w, h});
        if (cell.text.empty()) return;
        // A cell is its text alone; its borders are the block's.
        SubShape sub;
        sub.id = id++;
        sub.placement = {left, bottom, w, h, 0, 0, 0};
        const double points = fit(cell.text, font, w * kPointsPerInch, h * kPointsPerInch);
        sub.look.text = ShapeText{cell.text, points / kPointsPerInch, blockCellAlignment(cell), font.name};
        look.subShapes.push_back(std::move(sub));
    });
    if (!rects.empty()) {
        SubShape borders;
        borders.id = id;
        borders.placement = {0, 0, mmToInches(widthMm), mmToInches(heightMm), 0, 0, 0};
        borders.look.lineWeight = look.lineWeight;
        borders.look.geometry.push_back(blockBorders(rects));
        look.subShapes.push_back(std::move(borders));
    }
    return look;
}

}  // namespace cabledraw::sim::visio
