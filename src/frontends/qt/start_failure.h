#pragma once
// A window run that cannot start (its workbook unreadable, its office in use
// by another run) says why in a message box as well as on stderr: a program
// opened on a file from the desktop has nobody reading its stderr.

#include <string_view>

namespace cabledraw::qt {

// Shows `text` in the window's message box and returns when it is answered;
// starts the application for it unless one is running.
void showStartFailure(int argc, char** argv, std::string_view text);

}  // namespace cabledraw::qt
