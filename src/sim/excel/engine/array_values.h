#pragma once
// The values and expression trees the array sums work on: a cell's value
// as Excel holds it, and Excel's comparison of two values.

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/number_scan.h"
#include "sim/excel/cell_address.h"
#include "sim/text_case.h"

namespace cabledraw::sim::excel::engine {

enum class Error { Value, DivisionByZero, Name, Ref, NotAvailable, Number, Null };

struct Empty {};
using Value = std::variant<Empty, double, bool, std::string, Error>;

inline std::string_view errorName(Error error) {
    switch (error) {
    case Error::Value: return "#VALUE!";
    case Error::DivisionByZero: return "#DIV/0!";
    case Error::Name: return "#NAME?";
    case Error::Ref: return "#REF!";
    case Error::NotAvailable: return "#N/A";
    case Error::Number: return "#NUM!";
    case Error::Null: return "#NULL!";
    }
    return "#VALUE!";
}

// A cell's shown text as the value it holds.
inline Value valueOf(const std::optional<std::string>& shown) {
    if (!shown || shown->empty()) return Empty{};
    const std::string& text = *shown;
    for (const Error error : {Error::Value, Error::DivisionByZero, Error::Name, Error::Ref, Error::NotAvailable,
                              Error::Number, Error::Null})
        if (text == errorName(error)) return error;
    if (text == "TRUE") return true;
    if (text == "FALSE") return false;
    if (const auto number = platform::plainNumber(text)) return *number;
    return text;
}

struct Node {
    enum class Kind { Constant, Reference, If, Negate, Binary } kind = Kind::Constant;
    Value constant;
    size_t sheet = 0;
    Block block;
    std::string op;
    std::vector<Node> children;
    // For a reference: whether its row and its column move with the cell
    // reading it (no "$"); for a range ("A1:B2"), whether any part does.
    bool rowMoves = false;
    bool colMoves = false;
    bool range = false;  // written with ":"
};

inline std::optional<double> asNumber(const Value& value) {
    if (std::holds_alternative<double>(value)) return std::get<double>(value);
    if (std::holds_alternative<bool>(value)) return std::get<bool>(value) ? 1.0 : 0.0;
    if (std::holds_alternative<Empty>(value)) return 0.0;
    if (std::holds_alternative<std::string>(value)) {
        const std::string& text = std::get<std::string>(value);
        char* end = nullptr;
        const double number = std::strtod(text.c_str(), &end);
        if (!text.empty() && end == text.c_str() + text.size() && std::isfinite(number)) return number;
    }
    return std::nullopt;
}

// Excel's order of kinds in a comparison: numbers, then texts, then
// booleans; an empty cell is 0, "" or FALSE as the other side is.
inline int compare(const Value& a, const Value& b) {
    const auto rank = [](const Value& v) {
        if (std::holds_alternative<std::string>(v)) return 1;
        if (std::holds_alternative<bool>(v)) return 2;
        return 0;
    };
    Value left = a;
    Value right = b;
    if (std::holds_alternative<Empty>(left)) left = rank(right) == 1 ? Value(std::string()) : rank(right) == 2 ? Value(false) : Value(0.0);
    if (std::holds_alternative<Empty>(right)) right = rank(left) == 1 ? Value(std::string()) : rank(left) == 2 ? Value(false) : Value(0.0);
    if (rank(left) != rank(right)) return rank(left) < rank(right) ? -1 : 1;
    if (rank(left) == 1) {
        const std::string x = foldCase(std::get<std::string>(left));
        const std::string y = foldCase(std::get<std::string>(right));
        return x < y ? -1 : x > y ? 1 : 0;
    }
    const double x = *asNumber(left);
    const double y = *asNumber(right);
    return x < y ? -1 : x > y ? 1 : 0;
}

}  // namespace cabledraw::sim::excel::engine
