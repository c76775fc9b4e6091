#include "automation/automation_error.h"

namespace cabledraw::automation {

AutomationError::AutomationError(std::int32_t number, std::string source, std::string description)
    : Error(errors::Kind::Application, description), number_(number), source_(std::move(source)),
      description_(std::move(description)) {}

AutomationError::AutomationError(std::int32_t number, std::string source, std::string description, errors::Kind kind,
                                 errors::Facts facts)
    : Error(kind, description, std::move(facts)), number_(number), source_(std::move(source)),
      description_(std::move(description)) {}

}  // namespace cabledraw::automation
