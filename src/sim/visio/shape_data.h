#pragma once
// Shape data: the rows of a shape's Property section, each a value (a
// text here) under a row name, with a label for the user. A master's rows
// are copied into each shape dropped from it, which then holds values of
// its own; a text shows a row's value through a field written
// "{Prop.NAME}" (see shape_look.h).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "automation/formula_text.h"

namespace cabledraw::sim::visio {

struct ShapeDatum {
    std::string name;  // the row's name, without "Prop."
    std::string label;
    std::string value;
};

using ShapeData = std::vector<ShapeDatum>;

// The row of that name (compared ignoring case, as cell names are), or
// nothing; its index is its row number in the section, from 0.
std::optional<size_t> findDatum(const ShapeData& data, std::string_view name);

// A row name Visio takes: letters, digits and underscores, 1 to 31 of
// them, not starting with a digit.
bool isDataRowName(std::string_view name);

// The row named by a cell name: "Prop.NAME" or "Prop.NAME.Value"; nothing
// for any other cell.
std::optional<std::string> dataRowOfCell(std::string_view cellName);

// A shape data value written as a formula.
using automation::textFormula;
// The text of such a formula; nothing for any other formula.
std::optional<std::string> textOfFormula(std::string_view formula);

// The field of a row in a shape's text: "{Prop.NAME}".
std::string dataField(std::string_view name);

}  // namespace cabledraw::sim::visio
