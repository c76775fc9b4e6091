#pragma once
// A window run that cannot start (its workbook unreadable, its office in use
// by another run) says why in a message box as well as on stderr: a program
// opened on a file from the desktop has nobody reading its stderr.

#include "errors/error.h"

namespace cabledraw::qt {

// Shows `failure` in the window's message box and returns when it is
// answered; starts the application for it unless one is running.
void showStartFailure(int argc, char** argv, const errors::Error& failure);

}  // namespace cabledraw::qt
