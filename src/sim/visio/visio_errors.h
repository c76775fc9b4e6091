#pragma once
// The errors the simulated Visio raises: its refusals, and the Automation
// errors of a call that does not bind to a member, in Visio's words.

#include <string>

#include "sim/member_table.h"

namespace cabledraw::sim::visio {

// The application refuses the call: the error Visio raises.
[[noreturn]] void refuse(const std::string& description);

const BindingErrors& bindingErrors();

}  // namespace cabledraw::sim::visio
