#include "render/page_painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "render/render_error.h"
#include "sim/visio/formula.h"
#include "sim/visio/pasted_block.h"

namespace cabledraw::render {

namespace {

using sim::visio::Document;
using sim::visio::Master;
using sim::visio::Placement;
using sim::visio::ShapeLook;

constexpr double kThinLineMm = 0.25;

// From a shape's own coordinates to the page's, both in inches.
struct Transform {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

    Point apply(Point p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
    Point applyMm(Point p) const {
        const Point q = apply(p);
        return {sim::visio::inchesToMm(q.x), sim::visio::inchesToMm(q.y)};
    }
    double angle() const { return std::atan2(b, a); }

    // This transform after the placement's: child coordinates to the page.
    Transform inner(const Placement& place) const {
        const double cs = std::cos(place.angle), sn = std::sin(place.angle);
        Transform local{cs, sn, -sn, cs, place.pinX - (cs * place.locPinX - sn * place.locPinY),
                        place.pinY - (sn * place.locPinX + cs * place.locPinY)};
        return {a * local.a + c * local.b, b * local.a + d * local.b, a * local.c + c * local.d,
                b * local.c + d * local.d, a * local.e + c * local.f + e, b * local.e + d * local.f + f};
    }
};

struct PageContext {
    Canvas& canvas;
    size_t page;
    size_t pages;
    std::vector<std::string>& notDrawn;
    std::string pageName;
    const sim::visio::ShapeData* data = nullptr;  // of the shape being drawn
};

std::string withFields(std::string text, const PageContext& context) {
    for (const auto& [key, value] : {std::pair{std::string(sim::visio::kPageField), context.page},
                                     std::pair{std::string(sim::visio::kPageCountField), context.pages}})
        for (size_t at; (at = text.find(key)) != std::string::npos;) text.replace(at, key.size(), std::to_string(value));
    // A field of a row the shape lacks shows nothing, as in Visio.
    const std::string start = sim::visio::dataField("");
    const std::string_view open(start.data(), start.size() - 1);
    for (size_t at = 0; (at = text.find(open, at)) != std::string::npos;) {
        const size_t close = text.find('}', at);
        const std::string_view name =
            close == std::string::npos ? std::string_view() : std::string_view(text).substr(at + open.size(), close - at - open.size());
        if (!sim::visio::isDataRowName(name)) {
            ++at;
            continue;
        }
        const auto row = context.data ? sim::visio::findDatum(*context.data, name) : std::nullopt;
        const std::string value = row ? (*context.data)[*row].value : "";
        text.replace(at, close + 1 - at, value);
        at += value.size();
    }
    return text;
}

Align alignOf(sim::visio::TextAlign align) {
    switch (align) {
        case sim::visio::TextAlign::Left: return Align::Left;
        case sim::visio::TextAlign::Right: return Align::Right;
        default: return Align::Center;
    }
}

void paintText(const sim::visio::ShapeText& text, const Transform& toPage, double width, double height,
               const PageContext& context) {
    const Point centre = toPage.applyMm({width / 2, height / 2});
    const double w = sim::visio::inchesToMm(width), h = sim::visio::inchesToMm(height);
    // Texts read left to right or from the bottom up.
    const bool upright = std::fabs(std::remainder(toPage.angle() - std::numbers::pi / 2, 2 * std::numbers::pi)) < 0.01;
    const Box box = upright ? Box{centre.x - h / 2, centre.y - w / 2, h, w} : Box{centre.x - w / 2, centre.y - h / 2, w, h};
    context.canvas.text(box, withFields(text.text, context), {text.font, sim::visio::inchesToMm(text.size)},
                        alignOf(text.align), upright);
}

void paintLook(const ShapeLook& look, const Transform& toPage, double width, double height,
               const PageContext& context) {
    const double weight = look.lineWeight > 0 ? sim::visio::inchesToMm(look.lineWeight) : kThinLineMm;
    for (const auto& section : look.geometry) {
        const SectionPath path = sectionPath(section, width, height);
        for (const auto& row : path.unknownRows) {
            const std::string what = "page \"" + context.pageName + "\": a geometry row \"" + row + "\" is not drawn";
            if (std::find(context.notDrawn.begin(), context.notDrawn.end(), what) == context.notDrawn.end())
                context.notDrawn.push_back(what);
        }
        if (section.noLine) continue;
        for (const auto& polyline : path.polylines) {
            Polyline onPage;
            for (const Point& p : polyline) onPage.push_back(toPage.applyMm(p));
            context.canvas.polyline(onPage, weight);
        }
    }
    if (look.text) paintText(*look.text, toPage, width, height, context);
    for (const auto& sub : look.subShapes)
        paintLook(sub.look, toPage.inner(sub.placement), sub.placement.width, sub.placement.height, context);
}

std::shared_ptr<const Master> findMaster(const sim::visio::VisioState& state, const Document& drawing,
                                         const std::string& name) {
    if (auto master = drawing.findMaster(name)) return master;
    return state.findMaster(name);
}

// A pasted block by the cells its block lays out, only those on the page;
// adds them to `cellsOnPage`, failing past the page's bound before any is
// drawn.
void paintBlock(Canvas& canvas, const sim::visio::Shape& shape, const Box& page, std::size_t& cellsOnPage,
                const std::string& pageName) {
    const sim::ShownBlock& block = *shape.block;
    Box box;
    try {
        box = sim::visio::shapeBox(shape.cells);
    } catch (const sim::visio::FormulaError& e) {
        throw RenderError(errors::Error::onPage(pageName, e));
    }
    const sim::visio::BlockLayout layout(block, box);
    const std::size_t cells = layout.cellsWithin(page);
    if (cells > kMaxBlockCellsOnPage - cellsOnPage)
        throw RenderError(errors::Kind::TooLarge, "page \"" + pageName + "\": its pasted blocks show more than " +
                                                      std::to_string(kMaxBlockCellsOnPage) +
                                                      " cells, too many to draw (a block of " +
                                                      std::to_string(block.rowHeights.size()) + " × " +
                                                      std::to_string(block.columnWidths.size()) + " cells)",
                          {.limitCells = kMaxBlockCellsOnPage, .page = pageName});
    cellsOnPage += cells;
    const TextFont font{block.font.name,
                        sim::visio::blockTextPoints(block, box.height) / sim::visio::kPointsPerInch * sim::visio::kMmPerInch};
    layout.forEachCell(page, [&](const sim::visio::BlockCell& cell) {
        canvas.rectangle(cell.box, sim::visio::kBlockLineMm);
        canvas.text(cell.box, cell.text, font, alignOf(sim::visio::blockCellAlignment(cell)));
    });
}

}  // namespace

void paintPage(Canvas& canvas, const sim::visio::VisioState& state, const Document& drawing, size_t pageIndex,
               const Box& pageBox, std::vector<std::string>& notDrawn) {
    const auto& page = *drawing.pages[pageIndex];
    const PageContext context{canvas, pageIndex + 1, drawing.pages.size(), notDrawn, page.name};
    std::size_t cellsOnPage = 0;
    for (const auto& shape : page.shapes) {
        if (shape->block) {
            paintBlock(canvas, *shape, pageBox, cellsOnPage, page.name);
            continue;
        }
        Placement place;
        try {
            const auto& cells = shape->cells;
            place = {cells.inches("PinX"), cells.inches("PinY"), cells.inches("Width"), cells.inches("Height"),
                     cells.inches("LocPinX"), cells.inches("LocPinY"), 0};
        } catch (const sim::visio::FormulaError& e) {
            throw RenderError(errors::Error::onPage(page.name, e));
        }
        const Transform toPage = Transform{}.inner(place);
        const ShapeLook* look = &shape->look;
        if (!shape->master.empty()) {
            const auto master = findMaster(state, drawing, shape->master);
            if (!master) continue;
            look = &master->look;
        }
        if (look->empty() && shape->master.empty()) {
            const Point corner = toPage.applyMm({0, 0});
            canvas.rectangle({corner.x, corner.y, sim::visio::inchesToMm(place.width),
                              sim::visio::inchesToMm(place.height)},
                             kThinLineMm);
            continue;
        }
        PageContext shapeContext = context;
        shapeContext.data = &shape->data;
        paintLook(*look, toPage, place.width, place.height, shapeContext);
    }
}

}  // namespace cabledraw::render
