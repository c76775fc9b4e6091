#include "platform/clipboard_format.h"

#ifdef _WIN32
#include <windows.h>
#endif

#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "errors/error.h"
#include "platform/ascii_case.h"
#include "platform/utf16_text.h"

namespace cabledraw::platform {

#ifdef _WIN32
std::uint32_t registeredClipboardFormat(std::string_view name) {
    const UINT format = RegisterClipboardFormatW(toUtf16(name).c_str());
    if (format == 0)
        throw errors::Error(errors::Kind::Io, "the clipboard format \"" + std::string(name) + "\" could not be registered (error " +
                                 std::to_string(GetLastError()) + ")");
    return format;
}
#else
std::uint32_t registeredClipboardFormat(std::string_view name) {
    constexpr std::uint32_t kFirstRegistered = 0xC000;
    constexpr std::uint32_t kLastRegistered = 0xFFFF;
    static std::mutex guard;
    static std::vector<std::string> names;
    if (name.empty()) throw std::logic_error("a clipboard format needs a name");
    const std::string key = asciiLowercase(name);
    const std::lock_guard lock(guard);
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == key) return kFirstRegistered + static_cast<std::uint32_t>(i);
    if (kFirstRegistered + names.size() > kLastRegistered)
        throw errors::Error(errors::Kind::Io, "no clipboard format is left for \"" + std::string(name) + "\"");
    names.push_back(key);
    return kFirstRegistered + static_cast<std::uint32_t>(names.size() - 1);
}
#endif

}  // namespace cabledraw::platform
