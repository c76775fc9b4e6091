#include "sim/visio/visio_errors.h"

namespace cabledraw::sim::visio {

namespace {

using automation::AutomationError;
namespace hresult = automation::hresult;

constexpr const char* kSource = "Visio";

std::string text(std::string_view view) { return std::string(view); }

AutomationError unknownName(std::string_view object, std::string_view member) {
    return AutomationError(hresult::kUnknownName, kSource, text(object) + " has no member \"" + text(member) + "\".");
}

// No member here is write-only: a member called the wrong way is a put on
// a read-only property.
AutomationError memberNotFound(std::string_view member) {
    return AutomationError(hresult::kMemberNotFound, kSource, text(member) + " is read-only.");
}

AutomationError wrongCount(std::string_view member, size_t count) {
    return AutomationError(hresult::kBadParamCount, kSource,
                           text(member) + ": wrong number of arguments (" + std::to_string(count) + ").");
}

AutomationError paramNotFound(std::string_view member, std::string_view name) {
    return AutomationError(hresult::kParamNotFound, kSource,
                           "Parameter not found: " + text(member) + " has no parameter \"" + text(name) + "\".");
}

AutomationError typeMismatch(std::string_view member) {
    return AutomationError(hresult::kTypeMismatch, kSource, "Type mismatch: an argument of " + text(member) + ".");
}

}  // namespace

void refuse(const std::string& description) { throw AutomationError(hresult::kException, kSource, description); }

void refuse(const std::string& description, errors::Kind kind, errors::Facts facts) {
    throw AutomationError(hresult::kException, kSource, description, kind, std::move(facts));
}

const BindingErrors& bindingErrors() {
    static const BindingErrors errors{unknownName, memberNotFound, wrongCount, paramNotFound, wrongCount, typeMismatch};
    return errors;
}

}  // namespace cabledraw::sim::visio
