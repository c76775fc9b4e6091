#include "win32/platform/windows_services.h"

#include <windows.h>

#include "platform/program_folder.h"
#include "win32/com/utf16.h"
#include "win32/platform/user_number_locale.h"

namespace cabledraw::win32 {

WindowsServices::WindowsServices(RetryPolicy retry)
    : messageFilter_(retry), applications_(retry), numberLocale_(userNumberLocale()),
      programFolder_(platform::runningProgramFolder()) {}

std::string WindowsServices::localeName() const {
    wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
    if (GetUserDefaultLocaleName(name, LOCALE_NAME_MAX_LENGTH) == 0) return "unknown";
    return toUtf8(name);
}

std::string WindowsServices::codePageName() const { return std::to_string(GetACP()); }

}  // namespace cabledraw::win32
