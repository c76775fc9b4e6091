#include "sim/visio/member_call.h"

#include <charconv>
#include <cmath>

#include "automation/automation_error.h"
#include "sim/visio/names.h"

namespace cabledraw::sim::visio {

using automation::AutomationError;
using automation::Variant;
namespace hresult = automation::hresult;

namespace {
constexpr const char* kSource = "Visio";
}

bool MemberCall::is(std::string_view name) const { return sameName(member, name); }

bool MemberCall::reads(std::string_view name) const {
    if (!is(name)) return false;
    if (isPut())
        throw AutomationError(hresult::kMemberNotFound, kSource, std::string(member) + " is read-only.");
    return true;
}

bool MemberCall::writes(std::string_view name) const { return is(name) && isPut(); }

void MemberCall::expectArgs(size_t min, size_t max) const {
    if (args.size() < min || args.size() > max)
        throw AutomationError(hresult::kBadParamCount, kSource,
                              std::string(member) + ": wrong number of arguments (" + std::to_string(args.size()) +
                                  ").");
}

const Variant& MemberCall::putValue() const {
    if (args.empty())
        throw AutomationError(hresult::kBadParamCount, kSource, std::string(member) + ": no value to assign.");
    return args.back();
}

void refuse(const std::string& description) { throw AutomationError(hresult::kException, kSource, description); }

void unknownMember(std::string_view object, const MemberCall& call) {
    throw AutomationError(hresult::kUnknownName, kSource,
                          std::string(object) + " has no member \"" + std::string(call.member) + "\".");
}

std::string textArgument(const Variant& value, std::string_view what) {
    if (value.type() != Variant::Type::Text)
        throw AutomationError(hresult::kTypeMismatch, kSource,
                              "Type mismatch: " + std::string(what) + " must be a text, got " + value.describe() + ".");
    return value.asText();
}

const automation::VariantArray& listArgument(const Variant& given, std::string_view member, std::string_view what) {
    const Variant& value = given.type() == Variant::Type::Reference ? given.referenced() : given;
    if (value.type() != Variant::Type::Array || value.asArray().dimensions != 1)
        refuse(std::string(member) + ": " + std::string(what) + " must be an array of one dimension, got " +
               value.describe() + ".");
    return value.asArray();
}

std::string coercedText(const Variant& value, std::string_view what) {
    if (!value.isNumber()) return textArgument(value, what);
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value.toReal());
    return std::string(buffer, result.ptr);
}

long wholeArgument(const Variant& value, std::string_view what) {
    if (!value.isNumber() || std::floor(value.toReal()) != value.toReal())
        throw AutomationError(hresult::kTypeMismatch, kSource,
                              "Type mismatch: " + std::string(what) + " must be a whole number, got " +
                                  value.describe() + ".");
    return static_cast<long>(value.toReal());
}

}  // namespace cabledraw::sim::visio
