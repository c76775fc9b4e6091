#pragma once
// The failures the user or the machine caused, in the window's language.
// The `error:` lines keep the program's English, which scripts read; a
// window tells the same failure in Russian, chosen by its kind and what it
// names (the file, who holds it), never by its English wording. What is not
// the program's (the system's or an application's words, a file's name)
// stays as it came; a failure the window has no words of its own for is
// shown as the program words it.

#include <string>

#include "errors/error.h"

namespace cabledraw::session {

std::string windowText(const errors::Error& failure);

// A window run that could not start, with the reason.
std::string workNotStarted(const errors::Error& reason);
// A workbook file the window could not open, with the reason.
std::string journalNotOpened(const errors::Error& reason);
// A save of the workbook or of a drawing that failed, with the reason.
std::string workbookNotSaved(const errors::Error& reason);
std::string drawingNotSaved(const errors::Error& reason);
// A drawing file that "Нарисовать" could not draw onto, with the reason.
std::string drawingNotOpened(const errors::Error& reason);

}  // namespace cabledraw::session
