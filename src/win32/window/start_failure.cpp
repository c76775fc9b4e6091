#include "win32/window/start_failure.h"

#include "session/window_text.h"
#include "win32/window/message_box.h"

namespace cabledraw::win32 {

void showStartFailure(const errors::Error& failure) { showMessageBox(nullptr, session::workNotStarted(failure)); }

}  // namespace cabledraw::win32
