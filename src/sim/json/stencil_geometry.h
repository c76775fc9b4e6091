#pragma once
// A master's drawing as a stencil's source writes it, in millimetres from
// the page's lower left corner when the master is dropped at (0, 0):
//   {"line": [x1, y1, x2, y2]}, {"rect": [x, y, w, h]},
//   {"text": "...", "box": [x, y, w, h], "size": mm, "align": "left|center|right",
//    "upright": true to read from the bottom up},
// each with an optional "weight" (line width in mm); "{Prop.NAME}" in a text
// shows the shape data row NAME, which "data" lists:
//   "data": [{"name": "Designation", "label": "Обозначение", "value": ""}],
// each row's value optional (empty). The master's own box is
// "box": [x, y, w, h], or [0, 0, "width", "height"] without one. visio.json
// keeps its stencils' masters in this form, and the stencil we ship is built
// from it.

#include <nlohmann/json.hpp>

#include "sim/visio/shape_data.h"
#include "sim/visio/shape_look.h"

namespace cabledraw::sim::json {

struct MasterDrawing {
    visio::Placement placement;  // the master's shape: its pin where it is dropped
    visio::ShapeLook look;       // a group: one sub-shape per line weight, one per text
    visio::ShapeData data;
};

// Fails with std::invalid_argument, saying what is wrong, when an item is
// not of the form above.
MasterDrawing masterDrawingFromJson(const nlohmann::json& entry);

// The "data" rows of an entry (a master's, or a shape's in visio.json);
// fails as masterDrawingFromJson does.
visio::ShapeData dataFromJson(const nlohmann::json& entry);
nlohmann::json dataToJson(const visio::ShapeData& data);

}  // namespace cabledraw::sim::json
