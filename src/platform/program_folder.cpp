#include "platform/program_folder.h"

#ifdef _WIN32
#include <windows.h>
#endif

#include <filesystem>
#include <system_error>

#include "errors/error.h"
#include "platform/utf16_text.h"
#include "platform/utf8_path.h"

namespace cabledraw::platform {

#ifdef _WIN32
std::string runningProgramFolder() {
    // Paths may be longer than MAX_PATH: grow until the name fits.
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) throw errors::Error(errors::Kind::Io, "cannot find the program's folder: GetModuleFileNameW failed");
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    // The folder keeps its separator only when it is a root ("C:\\").
    const auto slash = path.find_last_of(L"\\/");
    if (slash == std::wstring::npos) throw errors::Error(errors::Kind::Io, "cannot find the program's folder in its path");
    path.resize(slash == 2 && path[1] == L':' ? slash + 1 : slash);
    return toUtf8(path);
}
#else
std::string runningProgramFolder() {
    std::error_code error;
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) throw errors::Error(errors::Kind::Io, "cannot find the program's folder: " + error.message());
    const auto folder = executable.parent_path();
    // Installed, the program is in PREFIX/bin and its files in
    // PREFIX/share/cabledraw; in the build tree they are beside it.
    const auto installed = folder.parent_path() / "share" / "cabledraw";
    return utf8FromPath(std::filesystem::is_directory(installed, error) ? installed : folder);
}
#endif

std::string joinProgramFolder(std::string_view folder, std::string_view name) {
    std::string path(folder);
    const bool endsWithSeparator = !path.empty() && (path.back() == '/' || path.back() == '\\');
    if (!endsWithSeparator) path += path.find('\\') != std::string::npos ? '\\' : '/';
    path += name;
    return path;
}

}  // namespace cabledraw::platform
