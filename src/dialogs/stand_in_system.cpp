#include "dialogs/stand_in_system.h"

#include <cstdint>
#include <cstring>
#include <limits>

namespace cabledraw::dialogs {

int windowsMulDiv(int number, int numerator, int denominator) {
    if (denominator == 0) return -1;
    const std::int64_t product = static_cast<std::int64_t>(number) * numerator;
    const std::int64_t divisor = denominator;
    std::int64_t quotient = product / divisor;
    const std::int64_t remainder = product % divisor;
    // |remainder| * 2 >= |divisor|: the half or more rounds away from zero.
    const std::int64_t twiceRemainder = remainder < 0 ? -2 * remainder : 2 * remainder;
    if (twiceRemainder >= (divisor < 0 ? -divisor : divisor)) quotient += (product < 0) != (divisor < 0) ? -1 : 1;
    if (quotient > std::numeric_limits<int>::max() || quotient < -std::numeric_limits<int>::max()) return -1;
    return static_cast<int>(quotient);
}

HDC StandInSystem::GetDC(HWND) { return &screen_; }

int StandInSystem::ReleaseDC(HWND, HDC deviceContext) { return deviceContext == &screen_ ? 1 : 0; }

int StandInSystem::GetDeviceCaps(HDC deviceContext, int index) {
    if (deviceContext != &screen_) return 0;
    return index == kPixelsPerInchX || index == kPixelsPerInchY ? screenPixelsPerInch() : 0;
}

int StandInSystem::MulDiv(int number, int numerator, int denominator) {
    return windowsMulDiv(number, numerator, denominator);
}

BOOL StandInSystem::GetVersionExA(OSVERSIONINFOA* versionInformation) {
    if (versionInformation == nullptr) return 0;
    const DWORD size = versionInformation->dwOSVersionInfoSize;
    if (size != sizeof(OSVERSIONINFOA) && size != sizeof(OSVERSIONINFOEXA)) return 0;
    versionInformation->dwMajorVersion = 6;
    versionInformation->dwMinorVersion = 2;
    versionInformation->dwBuildNumber = 9200;
    versionInformation->dwPlatformId = kPlatformWin32Nt;
    std::memset(versionInformation->szCSDVersion, 0, sizeof versionInformation->szCSDVersion);
    if (size == sizeof(OSVERSIONINFOEXA)) {
        auto& extended = static_cast<OSVERSIONINFOEXA&>(*versionInformation);
        extended.wServicePackMajor = 0;
        extended.wServicePackMinor = 0;
        extended.wSuiteMask = 0x0100;  // single user
        extended.wProductType = 1;     // workstation
        extended.wReserved = 0;
    }
    return 1;
}

}  // namespace cabledraw::dialogs
