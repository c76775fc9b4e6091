#pragma once
// A deflated entry whose data's start is replaced while the rest of its
// blocks are copied as they are, bit for bit: a large part changed only
// near its start is written without inflating and deflating it whole.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cabledraw::sim::package {

struct DeflatedBytes {
    std::string compressed;  // a raw deflate stream
    std::uint32_t crc = 0;   // of the data
    std::uint64_t size = 0;  // of the data
};

// `stored` (a raw deflate stream of `storedSize` bytes whose CRC is
// `storedCrc`) with its data's first `length` bytes replaced by `head`.
// Nothing when the stream has no block boundary far enough past `length`
// for the rest to be copied (a small part, or one deflated as one block),
// or cannot be read: the caller then deflates the part whole.
std::optional<DeflatedBytes> withHeadReplaced(const std::string& stored, std::uint64_t storedSize,
                                              std::uint32_t storedCrc, std::string_view head, std::uint64_t length);

}  // namespace cabledraw::sim::package
