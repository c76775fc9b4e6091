#pragma once
// Shapes of the simulated Visio's model as Shape elements of a page or
// master part, and back: cells with their values in inches (and formulas
// where the model has them), Geometry sections, texts with their fields,
// sub-shapes.

#include <algorithm>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "sim/visio/shape_cells.h"
#include "sim/visio/shape_data.h"
#include "sim/visio/shape_look.h"

namespace cabledraw::sim::vsdx {

// What the text fields of a shape show: the page's number and count, and
// the shape data of the shape `dataSheet` (by ID in its part: a master's
// instance, or the master's own shape), whose rows its texts name.
struct PageNumbers {
    size_t page = 1;
    size_t pages = 1;
    const visio::ShapeData* data = nullptr;
    int dataSheet = 1;
};

// Hands out the shape IDs of one part.
class ShapeIds {
public:
    explicit ShapeIds(int first = 1) : next_(first) {}
    int take() { return next_++; }
    void reserve(int used) { next_ = std::max(next_, used + 1); }

private:
    int next_;
};

// The margins of a shape's text block on every side, inches: small boxes
// keep their texts.
inline constexpr double kTextMargin = 0.02;

std::string number(double value);
pugi::xml_node addCell(pugi::xml_node parent, const char* name, double value, const char* unit = nullptr);
void addPlacement(pugi::xml_node shape, const visio::Placement& place);
// The look's cells, sections, text and sub-shapes under `shape` (a Shape
// element whose own cells are already written). Sub-shapes keep their IDs
// when `keepIds` (a master's part), else take them from `ids`.
void addLook(pugi::xml_node shape, const visio::ShapeLook& look, const PageNumbers& numbers, ShapeIds& ids,
             bool keepIds);
// A sub-shape's text for one page: its Field section and its Text, the
// fields' values filled in.
void addText(pugi::xml_node shape, const visio::ShapeText& text, const PageNumbers& numbers);
bool hasFields(const visio::ShapeText& text);
// The shape data of a Shape element's Property section, over the rows it
// inherits (`inherited`, its master's): a row of its own replaces the
// value of an inherited one of that name or is added; the section's first
// 256 rows only.
visio::ShapeData readData(pugi::xml_node shape, visio::ShapeData inherited = {});
// A Property section of `data` under `shape`: the rows whose values differ
// from `inherited` (all of them when it is null), each a text.
void addData(pugi::xml_node shape, const visio::ShapeData& data, const visio::ShapeData* inherited = nullptr);
// The page-number and page-count fields of `shape` and of every shape
// inside it, their values and their texts, given `numbers`: a shape kept
// from a file shows its page as it is now.
void refreshPageFields(pugi::xml_node shape, const PageNumbers& numbers);

// Reading. A cell's value in inches (its V), or `fallback` when absent or
// not a number.
double cellValue(pugi::xml_node parent, const char* name, double fallback);
visio::Placement readPlacement(pugi::xml_node shape, const visio::Placement& inherited);
// The look of a Shape element: its Geometry sections, its text and its
// sub-shapes, `depth` levels of groups at most (deeper ones are left out).
visio::ShapeLook readLook(pugi::xml_node shape, int depth = 16);
// The text of a Text element, page fields as "{page}" and "{pages}", a
// field of a shape data row as "{Prop.NAME}".
std::string readText(pugi::xml_node shape);

}  // namespace cabledraw::sim::vsdx
