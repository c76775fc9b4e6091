#pragma once
// A fault of the program itself (a broken invariant, an index out of range,
// no memory), as opposed to a failure the user or the machine caused: no
// command handles one. Each front end's last handler tells it and ends the
// run at once with kProgramFaultStatus, writing nothing more, since what
// the run holds may be wrong.

#include <string>
#include <string_view>

namespace cabledraw::session {

inline constexpr int kProgramFaultStatus = 3;

// The line on standard error: "cabledraw: internal error: WHAT".
std::string programFaultLine(std::string_view what);

// The text of the window's message box.
std::string programFaultWindowText(std::string_view what);

}  // namespace cabledraw::session
