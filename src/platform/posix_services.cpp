#include "platform/posix_services.h"

#include <cstdlib>

#include "platform/program_folder.h"

namespace cabledraw::platform {

PosixServices::PosixServices()
    : numberLocale_(NumberLocale::fromEnvironment()), programFolder_(runningProgramFolder()) {}

std::string PosixServices::localeName() const {
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"})
        if (const char* value = std::getenv(variable); value && *value) return value;
    return "C";
}

}  // namespace cabledraw::platform
