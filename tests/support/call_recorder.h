#pragma once
// A Dispatch that writes down every invoke before passing it on, so a test
// can read the member chains a command made and their order: one line per
// invoke, as "get Offset(0 (16-bit), 1 (16-bit))", "call Select()",
// "put ColumnWidth(8.5)", a named argument as "Destination:=object".
// Objects it returns are recorded the same way; recorded objects passed as
// arguments are unwrapped, so the application only sees its own objects.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "automation/dispatch.h"

namespace cabledraw::testing {

struct CallRecorder {
    std::vector<std::string> calls;
    // Runs before each call is recorded, with the number of calls so far.
    std::function<void(std::size_t callsSoFar)> beforeCall;
};

automation::DispatchPtr recorded(automation::DispatchPtr inner, std::shared_ptr<CallRecorder> recorder);

}  // namespace cabledraw::testing
