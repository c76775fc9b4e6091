#pragma once
// `--check-office [--report FILE]`: the start-up load (for the drawing
// template's name), then every check on the attached applications, the
// report on standard output and in FILE, then the office state written
// back.

#include "session/session.h"

namespace cabledraw::headless {

// Returns the exit status: 0 when every check is ok, 1 when one differs
// (or the run was interrupted, or the report or the state could not be
// written), 2 when an application is not running.
int runOfficeCheck(session::Session& session);

}  // namespace cabledraw::headless
