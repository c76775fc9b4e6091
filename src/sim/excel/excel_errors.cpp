#include "sim/excel/excel_errors.h"

#include <string>

#include "automation/automation_error.h"

namespace cabledraw::sim::excel {

namespace {

constexpr const char* kSource = "Microsoft Excel";

[[noreturn]] void raise(std::int32_t number, std::string description) {
    throw automation::AutomationError(number, kSource, std::move(description));
}

std::string text(std::string_view view) { return std::string(view); }

}  // namespace

void methodOfObjectFailed(std::string_view member, std::string_view object) {
    raise(kExcelFailure, "Method '" + text(member) + "' of object '" + text(object) + "' failed");
}

void methodOfClassFailed(std::string_view member, std::string_view className) {
    raise(kExcelFailure, text(member) + " method of " + text(className) + " class failed");
}

void unableToSet(std::string_view property, std::string_view className) {
    raise(kExcelFailure, "Unable to set the " + text(property) + " property of the " + text(className) + " class");
}

void unableToGet(std::string_view property, std::string_view className) {
    raise(kExcelFailure, "Unable to get the " + text(property) + " property of the " + text(className) + " class");
}

void objectDefinedError() { raise(kExcelFailure, "Application-defined or object-defined error"); }

void subscriptOutOfRange() { raise(kBadIndex, "Subscript out of range"); }

void outOfMemory() { raise(kOutOfMemory, "Not enough storage is available to complete this operation."); }

void disconnected() {
    raise(automation::hresult::kDisconnected, "The object invoked has disconnected from its clients.");
}

void unknownName(std::string_view member) {
    raise(automation::hresult::kUnknownName, "Unknown name: " + text(member));
}

void memberNotFound(std::string_view member) {
    raise(automation::hresult::kMemberNotFound, "Member not found: " + text(member));
}

void badParamCount(std::string_view member) {
    raise(automation::hresult::kBadParamCount, "Invalid number of parameters: " + text(member));
}

void paramNotFound(std::string_view member, std::string_view name) {
    raise(kParamNotFound, "Parameter not found: " + text(name) + " of " + text(member));
}

void paramNotOptional(std::string_view member) { raise(kParamNotOptional, "Parameter not optional: " + text(member)); }

void typeMismatch(std::string_view member) { raise(automation::hresult::kTypeMismatch, "Type mismatch: " + text(member)); }

}  // namespace cabledraw::sim::excel
