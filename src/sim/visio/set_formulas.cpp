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
constexpr long kUniversalSyntax = 8;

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

std::vector<std::string> cellNames(const automation::VariantArray& stream) {
    if (stream.items.empty() || stream.items.size() % 3 != 0)
        refuse("SetFormulas: the cell stream must hold whole (section, row, cell) triples, got " +
               std::to_string(stream.items.size()) + " numbers.");
    std::vector<std::string> names;
    for (size_t i = 0; i < stream.items.size(); i += 3) {
        for (size_t k = i; k < i + 3; ++k)
            if (stream.items[k].type() != Variant::Type::Int16)
                refuse("SetFormulas: the cell stream must be 16-bit integers, got " + stream.items[k].describe() +
                       ".");
        const long section = stream.items[i].asInt16(), row = stream.items[i + 1].asInt16(),
                   cell = stream.items[i + 2].asInt16();
        const char* name = section == kSectionObject && row == kRowXFormOut ? transformCell(cell) : nullptr;
        if (!name)
            refuse("SetFormulas: no cell at section " + std::to_string(section) + ", row " + std::to_string(row) +
                   ", cell " + std::to_string(cell) + ".");
        names.emplace_back(name);
    }
    return names;
}

}  // namespace

std::int16_t setFormulas(ShapeCells& cells, const Variant& stream, const Variant& formulaArray, const Variant& flags) {
    const std::vector<std::string> names = cellNames(listArgument(stream, "SetFormulas", "the cell stream"));
    const automation::VariantArray& formulas = listArgument(formulaArray, "SetFormulas", "the formulas");
    const long syntax = wholeArgument(flags, "the flags");
    if (syntax != 0 && syntax != kUniversalSyntax)
        refuse("SetFormulas: flags " + std::to_string(syntax) + " are not available.");
    if (formulas.items.size() != names.size())
        refuse("SetFormulas: " + std::to_string(names.size()) + " cells but " + std::to_string(formulas.items.size()) +
               " formulas.");

    std::vector<std::pair<std::string, std::string>> written;
    try {
        for (size_t i = 0; i < names.size(); ++i) {
            if (!cells.has(names[i])) refuse("SetFormulas: the shape has no cell \"" + names[i] + "\".");
            std::string formula = textArgument(formulas.items[i], "a formula");
            std::string old = *cells.formula(names[i]);
            try {
                cells.setFormula(names[i], std::move(formula));
            } catch (const FormulaError& e) {
                refuse(e.what());
            }
            written.emplace_back(names[i], std::move(old));
        }
    } catch (...) {
        for (auto it = written.rbegin(); it != written.rend(); ++it) cells.define(it->first, it->second);
        throw;
    }
    return static_cast<std::int16_t>(names.size());
}

}  // namespace cabledraw::sim::visio
