#pragma once
// A window run that cannot start (its office in use by another run, a file
// it was given that this build cannot open) says why in a message box as
// well as on stderr: a program started from the desktop has nobody reading
// its stderr.

#include "errors/error.h"

namespace cabledraw::win32 {

// Shows `failure` in the program's message box, owned by no window, and
// returns when it is answered.
void showStartFailure(const errors::Error& failure);

}  // namespace cabledraw::win32
