#include "sim/visio/names.h"

#include "platform/ascii_case.h"

namespace cabledraw::sim::visio {

bool sameName(std::string_view a, std::string_view b) { return platform::equalsIgnoringAsciiCase(a, b); }

}  // namespace cabledraw::sim::visio
