#pragma once
// The run with the window: Form_Load, the window shown, the command line's
// actions, then the user's clicks until the window closes.

namespace cabledraw::session {
class Session;
}

namespace cabledraw::qt {

// Returns the exit status of session.finish(), which runs once the window
// has closed (by "Закрыть", by an action that pressed it, or by the close box).
int runWindow(session::Session& session, int argc, char** argv);
// The same in the running application, until the window closes.
int showWindow(session::Session& session);

}  // namespace cabledraw::qt
