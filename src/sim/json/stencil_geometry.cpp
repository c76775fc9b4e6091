/*
 * Reads a master's size, data rows and line work from a JSON entry in millimetres and builds
 * placement and sub-shapes in inches; data rows can also be written back. masterDrawingFromJson
 * settles the box first, because its corner is subtracted from every coordinate that follows. It
 * then takes the geometry items in order, gathering lines and rects by weight and giving each text
 * its own sub-shape. Ids are set last, when the list is complete. The checks made here throw
 * std::invalid_argument with a message naming the key or item at fault.
 */
#include "sim/json/stencil_geometry.h"

#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "sim/visio/formula.h"

namespace cabledraw::sim::json {

using visio::findDatum;
using visio::GeometrySection;
using visio::isDataRowName;
using visio::mmToInches;
using visio::Placement;
using visio::ShapeData;
using visio::ShapeDatum;
using visio::ShapeLook;
using visio::ShapeText;
using visio::SubShape;
using visio::TextAlign;

namespace {

using nlohmann::json;

constexpr double kDefaultWeightMm = 0.25;
constexpr double kDefaultTextMm = 2.5;

// Each number must be finite and at most 100000 either way from zero; the sign is not checked, so
// a box's corner may be negative.
std::array<double, 4> four(const json& item, const char* key) {
    const auto it = item.find(key);
    if (it == item.end() || !it->is_array() || it->size() != 4)
        throw std::invalid_argument(std::string("\"") + key + "\" must be four numbers");
    std::array<double, 4> result{};
    for (size_t i = 0; i < 4; ++i) {
        if (!(*it)[i].is_number()) throw std::invalid_argument(std::string("\"") + key + "\" must be four numbers");
        result[i] = (*it)[i].get<double>();
        if (!std::isfinite(result[i]) || std::fabs(result[i]) > 1e5)
            throw std::invalid_argument(std::string("\"") + key + "\" is out of range");
    }
    return result;
}

// The fallback stands in only for an absent key: a null, like a negative number, is refused. Zero
// is allowed.
double number(const json& item, const char* key, double fallback) {
    const auto it = item.find(key);
    if (it == item.end()) return fallback;
    if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < 0)
        throw std::invalid_argument(std::string("\"") + key + "\" must be a number of millimetres");
    return it->get<double>();
}

TextAlign alignment(const json& item) {
    const std::string align = item.value("align", std::string("center"));
    if (align == "left") return TextAlign::Left;
    if (align == "right") return TextAlign::Right;
    if (align == "center") return TextAlign::Center;
    throw std::invalid_argument("\"align\" must be left, center or right");
}

// A sub-shape laid over the whole master, so its geometry is in the
// master's coordinates.
SubShape overlay(const Placement& master) {
    SubShape sub;
    sub.placement.width = master.width;
    sub.placement.height = master.height;
    return sub;
}

// Takes points in inches. The first row moves, the others draw, and nothing closes the path: a
// closed figure must repeat its first point.
void addPath(ShapeLook& look, std::initializer_list<std::pair<double, double>> points) {
    GeometrySection section;
    bool first = true;
    for (const auto& [x, y] : points) {
        section.rows.push_back({first ? "MoveTo" : "LineTo", x, y});
        first = false;
    }
    look.geometry.push_back(std::move(section));
}

// The caller must have checked that "text" is there and a string, since looking up an absent key
// in a const object is undefined.
SubShape textShape(const json& item, double originX, double originY) {
    const auto [x, y, w, h] = four(item, "box");
    SubShape sub;
    sub.look.lineWeight = 0;
    sub.look.text = ShapeText{item["text"].get<std::string>(), mmToInches(number(item, "size", kDefaultTextMm)),
                              alignment(item), {}};
    Placement& place = sub.placement;
    // The pin is the middle of the box, and the local pin below is the middle of the shape, so
    // turning the shape keeps it centred on the box.
    place.pinX = mmToInches(x - originX + w / 2);
    place.pinY = mmToInches(y - originY + h / 2);
    const bool upright = item.value("upright", false);
    // An upright text is laid out along the box's height and then turned a quarter. With the
    // origin at 0, box 10, 20, 4, 30 gives a shape 30 wide and 4 high, pinned at 12, 35 (in mm),
    // which covers the box once turned.
    place.width = mmToInches(upright ? h : w);
    place.height = mmToInches(upright ? w : h);
    place.locPinX = place.width / 2;
    place.locPinY = place.height / 2;
    place.angle = upright ? std::numbers::pi / 2 : 0;
    return sub;
}

// More rows than any title block needs, few enough to look up one by one.
constexpr size_t kMostDataRows = 64;

std::string textOf(const json& item, const char* key) {
    const auto it = item.find(key);
    if (it == item.end()) return "";
    if (!it->is_string()) throw std::invalid_argument(std::string("\"") + key + "\" of a data row must be a text");
    return it->get<std::string>();
}

}  // namespace

// An absent or null "data" means no rows. Rows keep their order, and one bad row refuses the whole
// entry.
ShapeData dataFromJson(const json& entry) {
    const auto rows = entry.find("data");
    if (rows == entry.end() || rows->is_null()) return {};
    if (!rows->is_array() || rows->size() > kMostDataRows)
        throw std::invalid_argument("\"data\" must be an array of at most " + std::to_string(kMostDataRows) + " rows");
    ShapeData data;
    for (const json& row : *rows) {
        if (!row.is_object()) throw std::invalid_argument("a data row must be an object");
        ShapeDatum datum{textOf(row, "name"), textOf(row, "label"), textOf(row, "value")};
        if (!isDataRowName(datum.name))
            throw std::invalid_argument("the data row name \"" + datum.name +
                                        "\" must be letters, digits and underscores, at most 31");
        // Looks through the rows read so far for each new one, which the limit of 64 rows keeps
        // short.
        if (findDatum(data, datum.name)) throw std::invalid_argument("the data row \"" + datum.name + "\" is given twice");
        data.push_back(std::move(datum));
    }
    return data;
}

json dataToJson(const ShapeData& data) {
    json rows = json::array();
    for (const ShapeDatum& datum : data) {
        json row = {{"name", datum.name}};
        // An empty label can be left out because textOf reads an absent key as an empty text.
        if (!datum.label.empty()) row["label"] = datum.label;
        row["value"] = datum.value;
        rows.push_back(std::move(row));
    }
    return rows;
}

MasterDrawing masterDrawingFromJson(const json& entry) {
    MasterDrawing result;
    result.data = dataFromJson(entry);
    // "width" and "height" give a box with its corner at 0, 0. A "box" replaces all four numbers,
    // though a bad width or height is still refused.
    std::array<double, 4> box{0, 0, number(entry, "width", 0), number(entry, "height", 0)};
    if (entry.contains("box")) box = four(entry, "box");
    const auto [originX, originY, width, height] = box;
    // The negated corner is where the entry's point 0, 0 falls once the corner is subtracted: for
    // box -5, -3, 20, 10 that is 5, 3 mm.
    result.placement = {0, 0, mmToInches(width), mmToInches(height), mmToInches(-originX), mmToInches(-originY), 0};

    const auto geometry = entry.find("geometry");
    if (geometry == entry.end() || geometry->is_null()) return result;
    if (!geometry->is_array()) throw std::invalid_argument("\"geometry\" must be an array");

    // Lines of one weight share a sub-shape; each text has one of its own.
    std::vector<std::pair<double, size_t>> byWeight;
    // Weights are matched exactly: 0.25, 0.5, 0.25 give two sub-shapes, with the third item drawn
    // into the first. byWeight keeps indexes because the list moves its elements as it grows; for
    // the same reason the returned reference must be used before another sub-shape is added.
    auto linesOf = [&](double weight) -> ShapeLook& {
        for (const auto& [w, index] : byWeight)
            if (w == weight) return result.look.subShapes[index].look;
        byWeight.emplace_back(weight, result.look.subShapes.size());
        result.look.subShapes.push_back(overlay(result.placement));
        result.look.subShapes.back().look.lineWeight = mmToInches(weight);
        return result.look.subShapes.back().look;
    };
    for (const json& item : *geometry) {
        if (!item.is_object()) throw std::invalid_argument("a geometry item must be an object");
        // Read for every item, so a bad weight is refused on a text too, although a text does not
        // use it.
        const double weight = number(item, "weight", kDefaultWeightMm);
        // The first key found decides: an item with both "line" and "rect" is drawn as a line.
        if (item.contains("line")) {
            const auto [x1, y1, x2, y2] = four(item, "line");
            addPath(linesOf(weight),
                    {{mmToInches(x1 - originX), mmToInches(y1 - originY)}, {mmToInches(x2 - originX), mmToInches(y2 - originY)}});
        } else if (item.contains("rect")) {
            const auto [x, y, w, h] = four(item, "rect");
            const double left = mmToInches(x - originX), bottom = mmToInches(y - originY);
            const double right = left + mmToInches(w), top = bottom + mmToInches(h);
            // The fifth point repeats the first to close the outline.
            addPath(linesOf(weight), {{left, bottom}, {right, bottom}, {right, top}, {left, top}, {left, bottom}});
        } else if (item.contains("text")) {
            if (!item["text"].is_string()) throw std::invalid_argument("\"text\" must be a text");
            result.look.subShapes.push_back(textShape(item, originX, originY));
        } else {
            throw std::invalid_argument("a geometry item is a line, a rect or a text");
        }
    }
    // Ids follow the list, starting at 2. A line, a text and another line of the first one's
    // weight make two sub-shapes: 2 for both lines, 3 for the text.
    for (size_t i = 0; i < result.look.subShapes.size(); ++i) result.look.subShapes[i].id = static_cast<int>(i) + 2;
    return result;
}

}  // namespace cabledraw::sim::json
