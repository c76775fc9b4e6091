#include "sim/visio/set_formulas.h"

#include <string>
#include <utility>
#include <vector>

#include "sim/visio/formula.h"
#include "sim/visio/arguments.h"
#include "sim/visio/visio_errors.h"

namespace cabledraw::sim::visio {

using automation::Variant;

namespace {

constexpr long kSectionObject = 1;
constexpr long kRowXFormOut = 1;
constexpr long kSectionProp = 243;
constexpr long kCustPropsValue = 0;
constexpr long kUniversalSyntax = 8;

// A cell of the stream: a transform cell by name, or a data row by index.
struct StreamCell {
    const char* transform = nullptr;
    size_t dataRow = 0;
};

// The cells of the transform row a shape here has, by cell index.
const char* transformCell(long index) {
    switch (index) {
        case 0: return "PinX";
        case 1: return "PinY";
        case 2: return "Width";
        case 3: return "Height";
        case 4: return "LocPinX";
        case 5: return "LocPinY";
        default: return nullptr;
    }
}

std::vector<StreamCell> streamCells(const automation::VariantArray& stream, const ShapeData& data) {
    if (stream.items.empty() || stream.items.size() % 3 != 0)
        refuse("SetFormulas: the cell stream must hold whole (section, row, cell) triples, got " +
               std::to_string(stream.items.size()) + " numbers.");
    std::vector<StreamCell> cells;
    for (size_t i = 0; i < stream.items.size(); i += 3) {
        for (size_t k = i; k < i + 3; ++k)
            if (stream.items[k].type() != Variant::Type::Int16)
                refuse("SetFormulas: the cell stream must be 16-bit integers, got " + stream.items[k].describe() +
                       ".");
        const long section = stream.items[i].asInt16(), row = stream.items[i + 1].asInt16(),
                   cell = stream.items[i + 2].asInt16();
        const char* name = section == kSectionObject && row == kRowXFormOut ? transformCell(cell) : nullptr;
        const bool dataValue = section == kSectionProp && cell == kCustPropsValue && row >= 0 &&
                               static_cast<size_t>(row) < data.size();
        if (!name && !dataValue)
            refuse("SetFormulas: no cell at section " + std::to_string(section) + ", row " + std::to_string(row) +
                   ", cell " + std::to_string(cell) + ".");
        cells.push_back({name, dataValue ? static_cast<size_t>(row) : 0});
    }
    return cells;
}

}  // namespace

std::int16_t setFormulas(ShapeCells& cells, ShapeData& data, const Variant& stream, const Variant& formulaArray,
                         const Variant& flags) {
    const std::vector<StreamCell> targets = streamCells(listArgument(stream, "SetFormulas", "the cell stream"), data);
    const automation::VariantArray& formulas = listArgument(formulaArray, "SetFormulas", "the formulas");
    const long syntax = wholeArgument(flags, "the flags");
    if (syntax != 0 && syntax != kUniversalSyntax)
        refuse("SetFormulas: flags " + std::to_string(syntax) + " are not available.");
    if (formulas.items.size() != targets.size())
        refuse("SetFormulas: " + std::to_string(targets.size()) + " cells but " +
               std::to_string(formulas.items.size()) + " formulas.");

    std::vector<std::pair<std::string, std::string>> written;
    const ShapeData oldData = data;
    try {
        for (size_t i = 0; i < targets.size(); ++i) {
            std::string formula = textArgument(formulas.items[i], "a formula");
            if (!targets[i].transform) {
                const auto text = textOfFormula(formula);
                if (!text) refuse("SetFormulas: the formula " + formula + " of a shape data value is not a text.");
                data[targets[i].dataRow].value = *text;
                continue;
            }
            const std::string name = targets[i].transform;
            if (!cells.has(name)) refuse("SetFormulas: the shape has no cell \"" + name + "\".");
            std::string old = *cells.formula(name);
            try {
                cells.setFormula(name, std::move(formula));
            } catch (const FormulaError& e) {
                refuse(e.what());
            }
            written.emplace_back(name, std::move(old));
        }
    } catch (...) {
        for (auto it = written.rbegin(); it != written.rend(); ++it) cells.define(it->first, it->second);
        data = oldData;
        throw;
    }
    return static_cast<std::int16_t>(targets.size());
}

}  // namespace cabledraw::sim::visio
