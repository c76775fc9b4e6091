#include "automation/variant.h"

#include <cstdio>

#include "automation/automation_error.h"

namespace cabledraw::automation {

VariantArray::VariantArray(int rowCount, int colCount)
    : rows(rowCount), cols(colCount), items(static_cast<size_t>(rowCount) * static_cast<size_t>(colCount)) {}

namespace {

ItemType commonItemType(const std::vector<Variant>& values) {
    if (values.empty()) return ItemType::Any;
    const Variant::Type first = values.front().type();
    if (first != Variant::Type::Int16 && first != Variant::Type::Real) return ItemType::Any;
    for (const auto& value : values)
        if (value.type() != first) return ItemType::Any;
    return first == Variant::Type::Int16 ? ItemType::Int16 : ItemType::Real;
}

}  // namespace

VariantArray VariantArray::list(std::vector<Variant> values) {
    VariantArray array;
    array.rows = 1;
    array.cols = static_cast<int>(values.size());
    array.dimensions = 1;
    array.itemType = commonItemType(values);
    array.items = std::move(values);
    return array;
}

VariantArray VariantArray::emptyList(ItemType type) {
    VariantArray array = list({});
    array.itemType = type;
    return array;
}

Variant& VariantArray::at(int row, int col) { return items.at(static_cast<size_t>(row) * cols + col); }
const Variant& VariantArray::at(int row, int col) const {
    return items.at(static_cast<size_t>(row) * cols + col);
}
bool VariantArray::operator==(const VariantArray& other) const {
    return rows == other.rows && cols == other.cols && dimensions == other.dimensions &&
           itemType == other.itemType && items == other.items;
}

namespace {
[[noreturn]] void mismatch(const Variant& v, const char* wanted) {
    throw AutomationError(hresult::kTypeMismatch, "cabledraw",
                          std::string("Type mismatch: ") + wanted + " expected, got " + v.describe());
}
}  // namespace

Variant::Type Variant::type() const { return static_cast<Type>(value_.index()); }

bool Variant::isNumber() const {
    const Type t = type();
    return t == Type::Int16 || t == Type::Int32 || t == Type::Real;
}

bool Variant::asBool() const {
    if (auto* v = std::get_if<bool>(&value_)) return *v;
    mismatch(*this, "true/false");
}
std::int16_t Variant::asInt16() const {
    if (auto* v = std::get_if<std::int16_t>(&value_)) return *v;
    mismatch(*this, "16-bit integer");
}
std::int32_t Variant::asInt32() const {
    if (auto* v = std::get_if<std::int32_t>(&value_)) return *v;
    mismatch(*this, "32-bit integer");
}
double Variant::asReal() const {
    if (auto* v = std::get_if<double>(&value_)) return *v;
    mismatch(*this, "real");
}
const std::string& Variant::asText() const {
    if (auto* v = std::get_if<std::string>(&value_)) return *v;
    mismatch(*this, "text");
}
const DispatchPtr& Variant::asObject() const {
    if (auto* v = std::get_if<DispatchPtr>(&value_); v && *v) return *v;
    mismatch(*this, "object");
}
const VariantArray& Variant::asArray() const {
    if (auto* v = std::get_if<std::shared_ptr<VariantArray>>(&value_)) return **v;
    mismatch(*this, "array");
}
std::int32_t Variant::errorCode() const {
    if (auto* v = std::get_if<ErrorCode>(&value_)) return v->code;
    mismatch(*this, "error");
}

Variant Variant::reference(Variant initial) { return Variant(Slot{std::make_shared<Variant>(std::move(initial))}); }

Variant& Variant::referenced() const {
    if (auto* v = std::get_if<Slot>(&value_)) return *v->value;
    mismatch(*this, "reference");
}

double Variant::toReal() const {
    switch (type()) {
        case Type::Bool: return asBool() ? -1.0 : 0.0;
        case Type::Int16: return asInt16();
        case Type::Int32: return asInt32();
        case Type::Real: return asReal();
        default: mismatch(*this, "number");
    }
}

std::string Variant::describe() const {
    switch (type()) {
        case Type::Empty: return "Empty";
        case Type::Null: return "Null";
        case Type::Bool: return asBool() ? "True" : "False";
        case Type::Int16: return std::to_string(asInt16()) + " (16-bit)";
        case Type::Int32: return std::to_string(asInt32()) + " (32-bit)";
        case Type::Real: {
            char buffer[40];
            std::snprintf(buffer, sizeof buffer, "%.15g", asReal());
            return buffer;
        }
        case Type::Text: return "\"" + asText() + "\"";
        case Type::Object: return "Object";
        case Type::Array: {
            const auto& a = asArray();
            if (a.dimensions == 1) return "List(" + std::to_string(a.cols) + ")";
            return "Array(" + std::to_string(a.rows) + "x" + std::to_string(a.cols) + ")";
        }
        case Type::Error: return "Error(" + std::to_string(errorCode()) + ")";
        case Type::Reference: return "ByRef " + referenced().describe();
    }
    return "?";
}

bool Variant::operator==(const Variant& other) const {
    if (type() != other.type()) return false;
    if (type() == Type::Array) return asArray() == other.asArray();
    if (type() == Type::Reference) return referenced() == other.referenced();
    return value_ == other.value_;
}

}  // namespace cabledraw::automation
