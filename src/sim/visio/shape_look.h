#pragma once
// What a shape looks like, in the terms a drawing file keeps: Geometry
// sections of rows, a text, and the sub-shapes of a group, every length in
// inches in the shape's own coordinates (origin at its lower left corner).
// The renderer draws it and the drawing files carry it, so both show the
// same drawing.

#include <optional>
#include <string>
#include <vector>

namespace cabledraw::sim::visio {

// One row of a Geometry section: its type as the file names it ("MoveTo",
// "LineTo", "ArcTo", "EllipticalArcTo", "Ellipse", "RelMoveTo", "RelLineTo",
// or any other, kept so it can be reported) and its cells X, Y, A to D. The
// Rel rows give X and Y as fractions of the shape's width and height.
struct GeometryRow {
    std::string type;
    double x = 0, y = 0, a = 0, b = 0, c = 0, d = 0;
};

struct GeometrySection {
    bool noLine = false;
    bool noFill = true;
    std::vector<GeometryRow> rows;
};

enum class TextAlign { Left = 0, Center = 1, Right = 2 };

// A shape's text. "{page}" and "{pages}" in it are the fields of the page's
// number and the drawing's page count, "{Prop.NAME}" the field of the
// shape data row NAME of the master's shape (shape_data.h).
struct ShapeText {
    std::string text;
    double size = 0.1389;  // inches (10 pt)
    TextAlign align = TextAlign::Center;
    std::string font;      // the face's name; empty for the reader's default
};

// Where a shape sits in its parent's coordinates: its pin, its size, the
// pin's place in its own coordinates, and its turn (radians, anticlockwise).
struct Placement {
    double pinX = 0, pinY = 0, width = 0, height = 0, locPinX = 0, locPinY = 0, angle = 0;
};

struct SubShape;

struct ShapeLook {
    double lineWeight = 0.01;  // inches
    std::vector<GeometrySection> geometry;
    std::optional<ShapeText> text;
    std::vector<SubShape> subShapes;

    bool empty() const { return geometry.empty() && !text && subShapes.empty(); }
};

struct SubShape {
    int id = 0;  // unique within its master or page part
    Placement placement;
    ShapeLook look;
};

inline constexpr const char* kPageField = "{page}";
inline constexpr const char* kPageCountField = "{pages}";

}  // namespace cabledraw::sim::visio
