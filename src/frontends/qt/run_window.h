#pragma once
// The run with the window: Form_Load, the window shown, the command line's
// actions, then the user's clicks until the window closes.

#include <iosfwd>
#include <memory>

namespace cabledraw::platform {
class MachineServices;
}
namespace cabledraw::session {
class Session;
struct Options;
}

namespace cabledraw::qt {

// Returns the exit status of session.finish(), which runs once the window
// has closed (by "Закрыть", by an action that pressed it, or by the close box);
// session::kProgramFaultStatus, with nothing more written, when a fault of
// the program ended it (see FaultCatchingApplication).
int runWindow(session::Session& session, int argc, char** argv);
// The same in the running application (named, in the window's font and
// with Qt's texts in Russian), until the window closes.
int showWindow(session::Session& session);

// The window's run on `options`, its session made by windowSession().
int runWindow(session::Options options, platform::MachineServices& machine, std::ostream& out, std::ostream& err,
              int argc, char** argv);

// In the running application, the session of a window run: a workbook
// named on the command line (the file manager's) that cannot be opened is
// refused with its reason, on `err` and in a message box, and the session
// goes on without it, for the window to open another. Fails with
// session::SessionError as the session does otherwise.
std::unique_ptr<session::Session> windowSession(session::Options options, platform::MachineServices& machine,
                                                std::ostream& out, std::ostream& err);

}  // namespace cabledraw::qt
