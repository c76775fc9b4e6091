#pragma once
// Cell contents and shown values between the simulated workbook's texts
// and libixion's cells and results.

#include <optional>
#include <string>
#include <string_view>

#include <ixion/formula_result.hpp>
#include <ixion/model_context.hpp>

namespace cabledraw::sim::excel::engine {

// A constant as entered ("145", "TRUE", "abc") put into the model's cell.
void setConstant(ixion::model_context& model, const ixion::abs_address_t& at, std::string_view text);

// A value as a cell shows it ("145", "abc", "#N/A") as a formula's result.
ixion::formula_result resultOf(std::string_view shown);

// What the cell shows for a result: a number with fifteen significant
// digits, a text as it is, an error by its name; nothing for an error that
// is the engine's own failure rather than Excel's answer.
std::optional<std::string> shownOf(const ixion::formula_result& result, const ixion::model_context& model);

}  // namespace cabledraw::sim::excel::engine
