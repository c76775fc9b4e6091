#pragma once
// The program's own failures in the window's language. The `error:` lines
// keep the program's English, which scripts read; a window shows the same
// failure in Russian: each phrase of the program's own below is put in
// Russian, and what is not the program's (an application's description of
// its error, a file name, a part name) stays as it came.

#include <string>
#include <string_view>

namespace cabledraw::session {

std::string windowText(std::string_view failure);

// A workbook file the window could not open, with the reason.
std::string journalNotOpened(std::string_view reason);

}  // namespace cabledraw::session
