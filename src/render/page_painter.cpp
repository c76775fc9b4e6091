#include "render/page_painter.h"

#include <array>
#include <charconv>
#include <stdexcept>
#include <string>

#include "sim/visio/formula.h"
#include "sim/visio/pasted_block.h"

namespace cabledraw::render {

namespace {

using nlohmann::json;
using sim::visio::Shape;

constexpr double kThinLineMm = 0.25;
constexpr double kBlockLineMm = 0.18;
constexpr double kTextMm = 2.5;
constexpr double kBlockTextMm = 2.6;  // about Excel's 10 pt at the block's scale

// Stencil geometry: {"line": [x1, y1, x2, y2]}, {"rect": [x, y, w, h]},
// {"text": "...", "box": [x, y, w, h], "size": mm, "align": "left|center|right",
// "upright": true to read from the bottom up};
// "weight" is a line width in mm. "{page}" and "{pages}" in a text stand for
// the page's number and the drawing's page count.
struct PageNumbers {
    size_t page;
    size_t pages;
};

double number(const json& item, const char* key, double fallback) {
    const auto it = item.find(key);
    return it != item.end() && it->is_number() ? it->get<double>() : fallback;
}

std::array<double, 4> four(const json& value) {
    std::array<double, 4> result{};
    if (!value.is_array() || value.size() != 4) throw std::runtime_error("stencil geometry: expected four numbers");
    for (size_t i = 0; i < 4; ++i) result[i] = value[i].get<double>();
    return result;
}

std::string substitute(std::string text, const PageNumbers& numbers) {
    for (const auto& [key, value] : {std::pair{std::string("{page}"), numbers.page},
                                     std::pair{std::string("{pages}"), numbers.pages}})
        for (size_t at; (at = text.find(key)) != std::string::npos;) text.replace(at, key.size(), std::to_string(value));
    return text;
}

Align alignment(const json& item) {
    const auto it = item.find("align");
    if (it == item.end() || !it->is_string()) return Align::Center;
    if (*it == "left") return Align::Left;
    if (*it == "right") return Align::Right;
    return Align::Center;
}

void paintGeometry(Canvas& canvas, const json& geometry, const Box& origin, const PageNumbers& numbers) {
    if (!geometry.is_array()) return;
    for (const json& item : geometry) {
        const double weight = number(item, "weight", kThinLineMm);
        if (item.contains("line")) {
            const auto [x1, y1, x2, y2] = four(item["line"]);
            canvas.line(origin.left + x1, origin.bottom + y1, origin.left + x2, origin.bottom + y2, weight);
        } else if (item.contains("rect")) {
            const auto [x, y, w, h] = four(item["rect"]);
            canvas.rectangle({origin.left + x, origin.bottom + y, w, h}, weight);
        } else if (item.contains("text") && item["text"].is_string()) {
            const auto [x, y, w, h] = four(item.value("box", json::array({0, 0, 0, 0})));
            canvas.text({origin.left + x, origin.bottom + y, w, h}, substitute(item["text"], numbers),
                        number(item, "size", kTextMm), alignment(item), item.value("upright", false));
        }
    }
}

const sim::visio::Master* findMaster(const sim::visio::VisioState& state, const std::string& name) {
    for (const auto& document : state.documents)
        if (const auto* master = document->findMaster(name)) return master;
    return nullptr;
}

bool looksNumeric(const std::string& text) {
    double value;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// Adds the block's cells on the page to `cellsOnPage`, failing past the
// page's bound before any is drawn.
void paintBlock(Canvas& canvas, const Shape& shape, const Box& box, const Box& page, std::size_t& cellsOnPage,
                const std::string& pageName) {
    const auto block = sim::visio::blockFromJson(shape.block);
    const BlockLayout layout(block, box);
    const std::size_t cells = layout.cellsWithin(page);
    if (cells > kMaxBlockCellsOnPage - cellsOnPage)
        throw std::runtime_error("page \"" + pageName + "\": its pasted blocks show more than " +
                                 std::to_string(kMaxBlockCellsOnPage) + " cells, too many to draw (a block of " +
                                 std::to_string(block.rowHeights.size()) + " × " +
                                 std::to_string(block.columnWidths.size()) + " cells)");
    cellsOnPage += cells;
    layout.forEachCell(page, [&](const BlockCell& cell) {
        canvas.rectangle(cell.box, kBlockLineMm);
        const Align align = cell.merged || looksNumeric(cell.text) ? Align::Center : Align::Left;
        canvas.text(cell.box, cell.text, kBlockTextMm, align);
    });
}

}  // namespace

void paintPage(Canvas& canvas, const sim::visio::VisioState& state, const sim::visio::Document& drawing,
               size_t pageIndex, const Box& page) {
    const PageNumbers numbers{pageIndex + 1, drawing.pages.size()};
    const std::string& pageName = drawing.pages[pageIndex]->name;
    std::size_t cellsOnPage = 0;
    for (const auto& shape : drawing.pages[pageIndex]->shapes) {
        Box box;
        try {
            box = shapeBox(shape->cells);
        } catch (const sim::visio::FormulaError& e) {
            throw std::runtime_error("page \"" + pageName + "\": " + e.what());
        }
        if (!shape->block.is_null()) {
            paintBlock(canvas, *shape, box, page, cellsOnPage, pageName);
        } else if (!shape->master.empty()) {
            if (const auto* master = findMaster(state, shape->master))
                paintGeometry(canvas, master->entry.value("geometry", json()), box, numbers);
        } else {
            canvas.rectangle(box, kThinLineMm);
        }
    }
}

}  // namespace cabledraw::render
