#include "platform/temporary_names.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <system_error>
#ifdef _WIN32
#include <windows.h>
#else
#include <signal.h>
#include <unistd.h>
#endif

#include "platform/utf8_path.h"

namespace cabledraw::platform {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kSuffix = ".tmp";

long thisProcess() {
#ifdef _WIN32
    return static_cast<long>(::GetCurrentProcessId());
#else
    return static_cast<long>(::getpid());
#endif
}

bool running(long process) {
#ifdef _WIN32
    HANDLE handle = ::OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(process));
    if (!handle) return ::GetLastError() == ERROR_ACCESS_DENIED;
    const bool alive = ::WaitForSingleObject(handle, 0) == WAIT_TIMEOUT;
    ::CloseHandle(handle);
    return alive;
#else
    return ::kill(static_cast<pid_t>(process), 0) == 0 || errno == EPERM;
#endif
}

std::string prefixOf(const fs::path& target) { return utf8FromPath(target.filename()) + ".~"; }

// The process in a name of ours for `target` ("PROCESS-COUNT-RANDOM"
// between the prefix and the suffix, all digits), or 0 for any other name.
long processOf(std::string_view name, std::string_view prefix) {
    if (name.size() <= prefix.size() + kSuffix.size() || !name.starts_with(prefix) || !name.ends_with(kSuffix))
        return 0;
    const std::string_view middle = name.substr(prefix.size(), name.size() - prefix.size() - kSuffix.size());
    long numbers[3] = {0, 0, 0};
    const char* at = middle.data();
    const char* const end = middle.data() + middle.size();
    for (int k = 0; k < 3; ++k) {
        unsigned long long value = 0;
        const auto [stop, error] = std::from_chars(at, end, value);
        if (error != std::errc() || stop == at) return 0;
        numbers[k] = static_cast<long>(value & 0x7fffffff);
        at = stop;
        if (k < 2 && (at == end || *at++ != '-')) return 0;
    }
    return at == end ? numbers[0] : 0;
}

}  // namespace

fs::path temporaryName(const fs::path& target) {
    static std::atomic<unsigned> counter{0};
    thread_local std::mt19937_64 random{std::random_device{}() ^
                                        static_cast<std::uint64_t>(
                                            std::chrono::steady_clock::now().time_since_epoch().count())};
    fs::path name = target;
    name += ".~" + std::to_string(thisProcess()) + "-" + std::to_string(counter++) + "-" +
            std::to_string(random() % 1000000007u) + std::string(kSuffix);
    return name;
}

void removeLeftTemporaries(const fs::path& target) {
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    const std::string prefix = prefixOf(target);
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const long process = processOf(utf8FromPath(it->path().filename()), prefix);
        if (process <= 0 || process == thisProcess() || running(process)) continue;
        std::error_code ignored;
        if (it->is_regular_file(ignored)) fs::remove(it->path(), ignored);
    }
}

}  // namespace cabledraw::platform
