/*
 * Loads a file into memory under the caller's size limit and digests bytes for later comparison.
 * readFile checks what the path names and its size before opening it, then counts again as blocks
 * arrive, since the file can change in between. Each failure leaves as a FileReadError whose kind
 * tells the cause.
 */
#include "platform/file_read.h"

#include <cerrno>
#include <cstdio>
#include <functional>
#include <memory>
#include <system_error>

#include "platform/utf8_path.h"

namespace cabledraw::platform {

namespace {

namespace fs = std::filesystem;

struct Closer {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

std::FILE* openForReading(const fs::path& path) {
#ifdef _WIN32
    return ::_wfopen(path.c_str(), L"rb");
#else
    return std::fopen(path.c_str(), "rb");
#endif
}

}  // namespace

std::string readFile(const fs::path& path, std::uintmax_t maxBytes) {
    using errors::Kind;
    const std::string name = utf8FromPath(path);
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    const auto unreadable = [&](const std::string& cause) {
        return FileReadError(Kind::Io, name + ": cannot be read: " + cause,
                             {.file = name, .cause = cause, .refused = errors::Facts::Refused::Reading});
    };
    // Tested before the error code, which may also be set for a missing file and would turn
    // Missing into Io.
    if (status.type() == fs::file_type::not_found)
        throw FileReadError(Kind::Missing, name + ": no such file", {.file = name});
    if (error) throw unreadable(error.message());
    // Opening a pipe could block until a writer comes, so the type is checked before the open.
    if (!fs::is_regular_file(status)) throw FileReadError(Kind::NotAFile, name + ": is not a file", {.file = name});
    const auto tooLarge = [&] {
        // The shift rounds down to whole megabytes: a limit of 1,572,864 bytes is reported as 1
        // MB.
        return FileReadError(Kind::TooLarge, name + ": larger than " + std::to_string(maxBytes >> 20) + " MB: refused",
                             {.file = name, .limitMb = maxBytes >> 20});
    };
    // A failure here is not fatal: it skips the early refusal and the reserve, and the loop still
    // enforces the limit.
    const std::uintmax_t size = fs::file_size(path, error);
    if (!error && size > maxBytes) throw tooLarge();

    const std::unique_ptr<std::FILE, Closer> file(openForReading(path));
    if (!file) throw unreadable(std::generic_category().message(errno));
    std::string bytes;
    if (!error) bytes.reserve(static_cast<std::size_t>(size));
    char buffer[1 << 16];
    for (;;) {
        const std::size_t got = std::fread(buffer, 1, sizeof buffer, file.get());
        // Checked before appending, so the string never exceeds maxBytes; a file of exactly that
        // size is accepted.
        if (bytes.size() + got > maxBytes) throw tooLarge();
        bytes.append(buffer, got);
        // A short block means end of file or an error, which ferror tells apart below.
        if (got < sizeof buffer) break;
    }
    if (std::ferror(file.get()))
        throw unreadable(std::generic_category().message(errno));
    return bytes;
}

// std::hash promises equal results only within one run of the program, so a digest must not be
// stored for another.
std::size_t digestOf(std::string_view bytes) { return std::hash<std::string_view>{}(bytes); }

}  // namespace cabledraw::platform
