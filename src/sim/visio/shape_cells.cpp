#include "sim/visio/shape_cells.h"

#include <algorithm>

#include "sim/visio/formula.h"
#include "sim/visio/names.h"

namespace cabledraw::sim::visio {

void ShapeCells::define(std::string name, std::string formula) {
    if (auto* cell = find(name)) cell->second = std::move(formula);
    else cells_.emplace_back(std::move(name), std::move(formula));
}

std::pair<std::string, std::string>* ShapeCells::find(std::string_view name) {
    for (auto& cell : cells_)
        if (sameName(cell.first, name)) return &cell;
    return nullptr;
}

const std::pair<std::string, std::string>* ShapeCells::find(std::string_view name) const {
    return const_cast<ShapeCells*>(this)->find(name);
}

const std::string* ShapeCells::formula(std::string_view name) const {
    const auto* cell = find(name);
    return cell ? &cell->second : nullptr;
}

void ShapeCells::setFormula(std::string_view name, std::string formula) {
    auto* cell = find(name);
    if (!cell) throw FormulaError("the shape has no cell \"" + std::string(name) + "\"", {.cell = std::string(name)});
    std::string old = std::exchange(cell->second, std::move(formula));
    try {
        inches(cell->first);
    } catch (const FormulaError&) {
        cell->second = std::move(old);
        throw;
    }
}

double ShapeCells::inches(std::string_view name) const {
    std::vector<std::string> inProgress;
    return evaluate(name, inProgress);
}

double ShapeCells::millimetres(std::string_view name) const { return inchesToMm(inches(name)); }

double ShapeCells::evaluate(std::string_view name, std::vector<std::string>& inProgress) const {
    const auto* cell = find(name);
    if (!cell) throw FormulaError("the shape has no cell \"" + std::string(name) + "\"", {.cell = std::string(name)});
    const bool circular = std::any_of(inProgress.begin(), inProgress.end(),
                                      [&](const std::string& other) { return sameName(other, name); });
    if (circular)
        throw FormulaError("circular reference through the cell \"" + cell->first + "\"",
                           {.cell = cell->first, .formula = cell->second});
    inProgress.push_back(cell->first);
    double value = 0;
    try {
        value = evaluateFormula(cell->second, [&](std::string_view other) -> std::optional<double> {
            if (!find(other)) return std::nullopt;
            return evaluate(other, inProgress);
        });
    } catch (const FormulaError& e) {
        // The innermost cell that does not evaluate is the one named.
        if (!e.facts().cell.empty()) throw;
        errors::Facts facts = e.facts();
        facts.cell = cell->first;
        throw FormulaError(e.what(), std::move(facts));
    }
    inProgress.pop_back();
    return value;
}

}  // namespace cabledraw::sim::visio
