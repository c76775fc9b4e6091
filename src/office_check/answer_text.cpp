#include "office_check/answer_text.h"

#include <cstdio>

namespace cabledraw::office_check {

using automation::Variant;

namespace {

// The type names a Basic caller knows them by.
std::string typeName(Variant::Type type) {
    switch (type) {
        case Variant::Type::Empty: return "Empty";
        case Variant::Type::Null: return "Null";
        case Variant::Type::Bool: return "Boolean";
        case Variant::Type::Int16: return "Integer";
        case Variant::Type::Int32: return "Long";
        case Variant::Type::Real: return "Double";
        case Variant::Type::Text: return "String";
        case Variant::Type::Object: return "Object";
        case Variant::Type::Array: return "Array";
        case Variant::Type::Error: return "Error";
        case Variant::Type::Reference: return "Reference";
    }
    return "?";
}

// The items' common type, or Variant when they differ.
std::string itemTypes(const automation::VariantArray& array) {
    if (array.items.empty()) return "nothing";
    const Variant::Type first = array.items.front().type();
    for (const Variant& item : array.items)
        if (item.type() != first) return "Variant";
    return typeName(first);
}

}  // namespace

std::string numberText(double value) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    return buffer;
}

std::string answerText(const Variant& value) {
    switch (value.type()) {
        case Variant::Type::Empty:
        case Variant::Type::Null:
        case Variant::Type::Object: return typeName(value.type());
        case Variant::Type::Bool: return std::string(value.asBool() ? "True" : "False") + " (Boolean)";
        case Variant::Type::Int16:
        case Variant::Type::Int32:
        case Variant::Type::Real: return numberText(value.toReal()) + " (" + typeName(value.type()) + ")";
        case Variant::Type::Text: return "\"" + value.asText() + "\" (String)";
        case Variant::Type::Array: {
            const auto& array = value.asArray();
            const std::string shape = array.dimensions == 1 ? "List of " + std::to_string(array.cols)
                                                            : "Array " + std::to_string(array.rows) + "x" +
                                                                  std::to_string(array.cols);
            return shape + " of " + itemTypes(array);
        }
        case Variant::Type::Error: return "Error " + std::to_string(value.errorCode());
        case Variant::Type::Reference: return "reference to " + answerText(value.referenced());
    }
    return value.describe();
}

std::string failureText(const automation::AutomationError& error) {
    char number[16];
    std::snprintf(number, sizeof number, "0x%08X", static_cast<unsigned>(error.number()));
    std::string text = "error ";
    // Basic's own run-time errors are small numbers, written as such.
    text += error.number() >= 0 && error.number() < 0x10000 ? std::to_string(error.number()) : number;
    if (!error.source().empty()) text += " from " + error.source();
    return text + ": " + error.description();
}

}  // namespace cabledraw::office_check
