#pragma once
// Visio cell formulas of lengths: numbers with units (mm, cm, in, pt),
// + - * /, unary minus, parentheses, and references to other cells of the
// same shape by name ("292 mm-Height", "Height-0.6 mm", "Width*0.5").
// Values are kept in inches, Visio's internal unit; a number without a unit
// is taken as inches, so "Width*0.5" halves a length as Visio does.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "errors/error.h"
#include "platform/length_units.h"

namespace cabledraw::sim::visio {

// The deepest a formula nests parentheses and signs, one inside another.
inline constexpr int kMaxFormulaNesting = 100;

// A formula that does not parse, or names a cell that is not there; its
// facts name the formula, or the cell.
class FormulaError : public errors::Error {
public:
    FormulaError(const std::string& what, errors::Facts facts) : Error(errors::Kind::BadFile, what, std::move(facts)) {}
};

// The value of the cell named (case as written in the formula), in inches;
// nullopt when there is no such cell.
using CellReference = std::function<std::optional<double>(std::string_view name)>;

// Returns the value of `formula` in inches; fails with FormulaError when it
// does not parse, nests deeper than kMaxFormulaNesting or names an unknown
// cell. Without `reference` every name is
// unknown.
double evaluateFormula(std::string_view formula, const CellReference& reference = {});

using platform::kMmPerInch;
using platform::kPointsPerInch;
inline double inchesToMm(double inches) { return inches * kMmPerInch; }
inline double mmToInches(double mm) { return mm / kMmPerInch; }

// "394.9708 mm": at most 4 decimals, a point, a space and "mm".
std::string formatMillimetres(double mm);

}  // namespace cabledraw::sim::visio
