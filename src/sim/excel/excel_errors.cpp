/*
 * Builds the Automation errors of the simulated Excel and throws them. The helpers in the unnamed
 * namespace that name a member return an error, so bindingErrors can hand out the same functions,
 * while the other public functions throw and do not come back. Plain failures go through raise;
 * those that carry facts about an address, cell or sheet construct the AutomationError themselves.
 */
#include "sim/excel/excel_errors.h"

#include <string>

namespace cabledraw::sim::excel {

namespace {

using automation::AutomationError;
namespace hresult = automation::hresult;

constexpr const char* kSource = "Microsoft Excel";

AutomationError error(std::int32_t number, std::string description) {
    return AutomationError(number, kSource, std::move(description));
}

[[noreturn]] void raise(std::int32_t number, std::string description) { throw error(number, std::move(description)); }

// Copies the view, so that it can be joined with + and outlive the caller's buffer.
std::string text(std::string_view view) { return std::string(view); }

// The first argument goes unused and unnamed; it is there because the function is stored in
// BindingErrors, which fixes the parameters.
AutomationError unknownName(std::string_view, std::string_view member) {
    return error(hresult::kUnknownName, "Unknown name: " + text(member));
}

AutomationError memberNotFound(std::string_view member) {
    return error(hresult::kMemberNotFound, "Member not found: " + text(member));
}

AutomationError badParamCount(std::string_view member, size_t) {
    return error(hresult::kBadParamCount, "Invalid number of parameters: " + text(member));
}

// The member comes first in the call but last in the text: ("Find", "What") reads "Parameter not
// found: What of Find".
AutomationError paramNotFound(std::string_view member, std::string_view name) {
    return error(hresult::kParamNotFound, "Parameter not found: " + text(name) + " of " + text(member));
}

AutomationError argumentMissing(std::string_view member, size_t) {
    return error(hresult::kParamNotOptional, "Parameter not optional: " + text(member));
}

AutomationError typeMismatchError(std::string_view member) {
    return error(hresult::kTypeMismatch, "Type mismatch: " + text(member));
}

}  // namespace

void methodOfObjectFailed(std::string_view member, std::string_view object) {
    raise(kExcelFailure, "Method '" + text(member) + "' of object '" + text(object) + "' failed");
}

// Same number and text as methodOfObjectFailed; a caller tells the two apart by the kind and the
// address, not by the description.
void noSuchAddress(std::string_view member, std::string_view object, std::string_view address) {
    throw AutomationError(kExcelFailure, kSource, "Method '" + text(member) + "' of object '" + text(object) + "' failed",
                          errors::Kind::Usage, {.address = text(address)});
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

void alertWouldWait(std::string_view member, std::string_view alert) {
    raise(kExcelFailure, text(member) + " would wait for an answer to the alert \"" + text(alert) +
                                                     "\" (set DisplayAlerts to False for the call)");
}

void objectDefinedError() { raise(kExcelFailure, "Application-defined or object-defined error"); }

void offSheet(std::optional<long long> row, std::optional<long long> column) {
    throw AutomationError(kExcelFailure, kSource, "Application-defined or object-defined error", errors::Kind::Usage,
                          {.row = row, .column = column});
}

void subscriptOutOfRange() { raise(kBadIndex, "Subscript out of range"); }

// Keeps the number and text of subscriptOutOfRange, which name neither workbook nor sheet, so the
// names travel as facts beside the text.
void noSuchSheet(std::string_view workbook, std::string_view sheet) {
    throw AutomationError(kBadIndex, kSource, "Subscript out of range", errors::Kind::Missing,
                          {.file = text(workbook), .noun = errors::Facts::Noun::Workbook, .sheet = text(sheet)});
}

void outOfMemory() { raise(kOutOfMemory, "Not enough storage is available to complete this operation."); }

void disconnected() {
    raise(automation::hresult::kDisconnected, "The object invoked has disconnected from its clients.");
}

// The 0 has no effect, as argumentMissing ignores its second argument.
void paramNotOptional(std::string_view member) { throw argumentMissing(member, 0); }

void typeMismatch(std::string_view member) { throw typeMismatchError(member); }

// Built on the first call and shared afterwards. The order is that of BindingErrors' fields, and
// several functions have the same signature, such as unknownName and paramNotFound, so a swapped
// pair would still compile.
const BindingErrors& bindingErrors() {
    static const BindingErrors errors{unknownName,   memberNotFound,  badParamCount,
                                      paramNotFound, argumentMissing, typeMismatchError};
    return errors;
}

}  // namespace cabledraw::sim::excel
