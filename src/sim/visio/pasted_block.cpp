#include "sim/visio/pasted_block.h"

#include <charconv>
#include <stdexcept>

#include "sim/office.h"
#include "sim/visio/block_layout.h"
#include "sim/visio/formula.h"

namespace cabledraw::sim::visio {

namespace {

bool looksNumeric(const std::string& text) {
    double value;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

double inches(double mm) { return mm / kMmPerInch; }

}  // namespace

TextAlign blockCellAlignment(const BlockCell& cell) {
    return cell.merged || looksNumeric(cell.text) ? TextAlign::Center : TextAlign::Left;
}

nlohmann::json blockToJson(const CopiedBlock& block) {
    return {{"columnWidths", block.columnWidths},
            {"rowHeights", block.rowHeights},
            {"texts", block.texts},
            {"merged", block.merged}};
}

CopiedBlock blockFromJson(const nlohmann::json& json) {
    try {
        CopiedBlock block;
        json.at("columnWidths").get_to(block.columnWidths);
        json.at("rowHeights").get_to(block.rowHeights);
        if (json.contains("texts")) json.at("texts").get_to(block.texts);
        if (json.contains("merged")) json.at("merged").get_to(block.merged);
        return block;
    } catch (const nlohmann::json::exception& e) {
        throw OfficeStateError(std::string("visio.json: a pasted block is not valid: ") + e.what());
    }
}

ShapeLook blockLook(const CopiedBlock& block, double widthMm, double heightMm) {
    ShapeLook look;
    look.lineWeight = inches(kBlockLineMm);
    const Box frame{0, 0, widthMm, heightMm};
    const BlockLayout layout(block, frame);
    if (layout.cellsWithin(frame) > kMaxBlockCells)
        throw std::length_error("a pasted block of " + std::to_string(block.rowHeights.size()) + " × " +
                                std::to_string(block.columnWidths.size()) + " cells is more than " +
                                std::to_string(kMaxBlockCells) + " cells, too many to draw");
    int id = 2;
    layout.forEachCell(frame, [&](const BlockCell& cell) {
        SubShape sub;
        sub.id = id++;
        const double w = inches(cell.box.width), h = inches(cell.box.height);
        sub.placement = {inches(cell.box.left) + w / 2, inches(cell.box.bottom) + h / 2, w, h, w / 2, h / 2, 0};
        sub.look.lineWeight = look.lineWeight;
        GeometrySection border;
        border.rows = {{"MoveTo", 0, 0}, {"LineTo", w, 0}, {"LineTo", w, h}, {"LineTo", 0, h}, {"LineTo", 0, 0}};
        sub.look.geometry.push_back(std::move(border));
        if (!cell.text.empty())
            sub.look.text = ShapeText{cell.text, inches(kBlockTextMm), blockCellAlignment(cell)};
        look.subShapes.push_back(std::move(sub));
    });
    return look;
}

}  // namespace cabledraw::sim::visio
