#pragma once
// The run without a window: Form_Load, the command line's actions, the
// session's end.

namespace cabledraw::session {
class Session;
}

namespace cabledraw::headless {

// Returns the exit status.
int runHeadless(session::Session& session);

}  // namespace cabledraw::headless
