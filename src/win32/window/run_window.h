#pragma once
// A session with the native window: Form_Load, the window shown, the
// command line's actions, the user's work until the window closes, then
// the session's end.

namespace cabledraw::session {
class Session;
}

namespace cabledraw::win32 {

// Returns the exit status: session::kProgramFaultStatus, with nothing more
// written, when a fault of the program ended the window (see
// MainWindow::endForFault).
int runWindow(session::Session& session);

}  // namespace cabledraw::win32
