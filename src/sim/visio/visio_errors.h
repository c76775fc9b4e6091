#pragma once
// The errors the simulated Visio raises: its refusals, and the Automation
// errors of a call that does not bind to a member, in Visio's words.

#include <string>

#include "errors/error.h"
#include "sim/member_table.h"

namespace cabledraw::sim::visio {

// The application refuses the call: the error Visio raises.
[[noreturn]] void refuse(const std::string& description);
// The same, for a cause the program can name (a file it could not open):
// of the cause's kind, with its facts.
[[noreturn]] void refuse(const std::string& description, errors::Kind kind, errors::Facts facts);

const BindingErrors& bindingErrors();

}  // namespace cabledraw::sim::visio
