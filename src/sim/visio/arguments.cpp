/*
 * Turns the Variants of a call into C++ values or throws. A scalar of the wrong type raises
 * AutomationError with the type mismatch code, while a bad list goes through refuse. `what`
 * becomes the subject of the message, so callers pass a phrase such as "the index of a page".
 */
#include "sim/visio/arguments.h"

#include <charconv>
#include <cmath>

#include "automation/automation_error.h"
#include "sim/visio/visio_errors.h"

namespace cabledraw::sim::visio {

using automation::AutomationError;
using automation::Variant;
namespace hresult = automation::hresult;

namespace {
constexpr const char* kSource = "Visio";
}

std::string textArgument(const Variant& value, std::string_view what) {
    if (value.type() != Variant::Type::Text)
        throw AutomationError(hresult::kTypeMismatch, kSource,
                              "Type mismatch: " + std::string(what) + " must be a text, got " + value.describe() + ".");
    return value.asText();
}

const automation::VariantArray& listArgument(const Variant& given, std::string_view member, std::string_view what) {
    // One level of reference is unwrapped here. The result is itself a reference, so the Variant
    // passed in has to outlive its use.
    const Variant& value = given.type() == Variant::Type::Reference ? given.referenced() : given;
    if (value.type() != Variant::Type::Array || value.asArray().dimensions != 1)
        refuse(std::string(member) + ": " + std::string(what) + " must be an array of one dimension, got " +
               value.describe() + ".");
    return value.asArray();
}

std::string coercedText(const Variant& value, std::string_view what) {
    if (!value.isNumber()) return textArgument(value, what);
    char buffer[64];
    // The shortest form of a double fits easily in 64 characters, so result.ec needs no test. 1.50
    // gives "1.5" and 3.0 gives "3".
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value.toReal());
    return std::string(buffer, result.ptr);
}

long wholeArgument(const Variant& value, std::string_view what) {
    // A real without a fraction passes: 3.0 is taken as 3, 2.5 is refused. NaN is refused too, as
    // it never equals itself.
    if (!value.isNumber() || std::floor(value.toReal()) != value.toReal())
        throw AutomationError(hresult::kTypeMismatch, kSource,
                              "Type mismatch: " + std::string(what) + " must be a whole number, got " +
                                  value.describe() + ".");
    return static_cast<long>(value.toReal());
}

}  // namespace cabledraw::sim::visio
