/*
 * Turns the texts a cell is entered or shown with into libixion cells and results, and libixion
 * results back into text. setConstant and resultOf try the readings in the same order, number
 * first and plain text last, so an unrecognised text is kept rather than refused. resultOf and
 * shownOf share one table of error names.
 */
#include "sim/excel/engine/ixion_values.h"

#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "platform/number_scan.h"

namespace cabledraw::sim::excel::engine {

namespace {

using ixion::formula_error_t;

constexpr std::array<std::pair<std::string_view, formula_error_t>, 6> kErrors{{
    {"#REF!", formula_error_t::ref_result_not_available},
    {"#DIV/0!", formula_error_t::division_by_zero},
    {"#NAME?", formula_error_t::name_not_found},
    {"#NULL!", formula_error_t::no_range_intersection},
    {"#VALUE!", formula_error_t::invalid_value_type},
    {"#N/A", formula_error_t::ref_result_not_available},
}};

// Ignores the case of text only: word must already be upper case, so "true" matches "TRUE", but a
// word with lower-case letters never matches.
bool equalsUpper(std::string_view text, std::string_view word) {
    if (text.size() != word.size()) return false;
    for (size_t i = 0; i < word.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(text[i])) != word[i]) return false;
    return true;
}

}  // namespace

void setConstant(ixion::model_context& model, const ixion::abs_address_t& at, std::string_view text) {
    if (const auto number = platform::plainNumber(text))
        model.set_numeric_cell(at, *number);
    else if (equalsUpper(text, "TRUE") || equalsUpper(text, "FALSE"))
        model.set_boolean_cell(at, equalsUpper(text, "TRUE"));
    else
        model.set_string_cell(at, text);
}

ixion::formula_result resultOf(std::string_view shown) {
    if (const auto number = platform::plainNumber(shown)) return ixion::formula_result(*number);
    // Booleans enter a result as the numbers 1 and 0, while setConstant keeps them as booleans in
    // the model.
    if (equalsUpper(shown, "TRUE")) return ixion::formula_result(1.0);
    if (equalsUpper(shown, "FALSE")) return ixion::formula_result(0.0);
    for (const auto& [name, error] : kErrors)
        if (shown == name) return ixion::formula_result(error);
    return ixion::formula_result(std::string(shown));
}

std::optional<std::string> shownOf(const ixion::formula_result& result, const ixion::model_context&) {
    switch (result.get_type()) {
    case ixion::formula_result::result_type::value: {
        const double value = result.get_value();
        // Infinity and NaN arrive as values, not as errors, so they are caught before printing.
        if (!std::isfinite(value)) return "#NUM!";
        char buffer[32];
        // Fifteen digits show 0.1 + 0.2 as 0.3, and the test against 0 turns a negative zero into
        // "0" instead of "-0".
        std::snprintf(buffer, sizeof buffer, "%.15G", value == 0 ? 0.0 : value);
        return std::string(buffer);
    }
    case ixion::formula_result::result_type::string: return result.get_string();
    case ixion::formula_result::result_type::error:
        for (const auto& [name, error] : kErrors)
            if (result.get_error() == error) return std::string(name);
        return std::nullopt;
    case ixion::formula_result::result_type::matrix: return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace cabledraw::sim::excel::engine
