#pragma once
// Whether the window can be shown at all. Without a display Qt's window
// system plugin cannot load, and Qt then aborts the process; the program
// says so instead, before anything is opened.

#include <string>

#include "errors/error.h"

namespace cabledraw::qt {

class NoDisplayError : public errors::Error {
public:
    explicit NoDisplayError(const std::string& what) : Error(errors::Kind::NoDisplay, what) {}
};

// Fails with NoDisplayError when neither a platform is named (QT_QPA_PLATFORM
// or -platform among the arguments) nor an X or Wayland display is set.
void requireDisplay(int argc, char** argv);

}  // namespace cabledraw::qt
