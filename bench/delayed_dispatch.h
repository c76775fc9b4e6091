#pragma once
// A Dispatch that waits a fixed time before every invoke it passes on, as a
// round trip into another process costs. Objects it returns wait the same
// way.

#include <chrono>

#include "automation/decorated_dispatch.h"

namespace cabledraw::bench {

automation::DispatchPtr delayed(automation::DispatchPtr inner, std::chrono::microseconds perCall);

}  // namespace cabledraw::bench
