#pragma once
// Excel as the test server serves it: each Copy of cells is also put on the
// Windows clipboard, as Excel puts one there, under the link formats'
// registered names and as the copy's text, so that a reader of the system
// clipboard sees a copy of cells.

#include <memory>

#include "automation/dispatch.h"
#include "sim/clipboard.h"

namespace cabledraw::win32::testing {

automation::DispatchPtr copyingToSystemClipboard(automation::DispatchPtr excel, std::shared_ptr<sim::Clipboard> clipboard);

}  // namespace cabledraw::win32::testing
