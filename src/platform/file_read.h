#pragma once
// A file read whole, within a bound: what another program hands us may be
// any size, and is refused before it fills the memory.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

#include "errors/error.h"

namespace cabledraw::platform {

// Of the kind Missing, NotAFile, TooLarge or Io.
class FileReadError : public errors::Error {
public:
    FileReadError(errors::Kind kind, const std::string& what, errors::Facts facts = {})
        : Error(kind, what, std::move(facts)) {}
};

// The bytes of the file at `path`. Fails with FileReadError naming the
// file: there is none, it is a folder or device, it holds more than
// `maxBytes` (found from its size before anything is read, and again while
// reading a file that grows), or the system refuses to read it.
std::string readFile(const std::filesystem::path& path, std::uintmax_t maxBytes);

// A digest of a file's bytes, kept to tell later whether the file still
// holds them.
std::size_t digestOf(std::string_view bytes);

}  // namespace cabledraw::platform
