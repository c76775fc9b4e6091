#include "frontends/qt/display_check.h"

#include <cstdlib>
#include <string_view>

namespace cabledraw::qt {

namespace {

bool isSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

}  // namespace

void requireDisplay(int argc, char** argv) {
    if (isSet("QT_QPA_PLATFORM") || isSet("DISPLAY") || isSet("WAYLAND_DISPLAY")) return;
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]) == "-platform") return;
    throw NoDisplayError("no display was found for the window; --headless runs without one");
}

}  // namespace cabledraw::qt
