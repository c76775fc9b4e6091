#include "sim/package/deflate_splice.h"

#include <zlib.h>

#include "platform/c_owner.h"

namespace cabledraw::sim::package {

namespace {

// A back reference reaches at most this far behind: blocks that start this
// far past the change read nothing but bytes both streams share.
constexpr std::uint64_t kWindow = 32768;
constexpr std::uint64_t kFarthest = std::uint64_t{16} << 20;

using Inflating = platform::COwner<z_stream, inflateEnd>;
using Deflating = platform::COwner<z_stream, deflateEnd>;

struct Boundary {
    std::string data;  // the data before it
    std::uint64_t bit = 0;  // where its block starts in the stream
};

// The first block boundary at least `from` bytes into the data that starts
// an even number of bits into its byte (see withHeadReplaced).
std::optional<Boundary> boundaryFrom(const std::string& stored, std::uint64_t from, std::uint64_t storedSize) {
    z_stream stream{};
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return std::nullopt;
    const Inflating owner(&stream);
    Boundary found;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stored.data()));
    stream.avail_in = static_cast<uInt>(stored.size());
    char buffer[1 << 16];
    // Every other boundary is one, about: a few dozen past the first are
    // as far as a search is worth.
    for (int past = 0; past < 64;) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        const int result = inflate(&stream, Z_BLOCK);
        found.data.append(buffer, sizeof buffer - stream.avail_out);
        if (result != Z_OK) return std::nullopt;  // the end, or damage
        // No more than the part holds, nor much past the change: a block
        // that large is deflated again whole.
        if (found.data.size() > storedSize || found.data.size() > from + kFarthest) return std::nullopt;
        // 128: stopped just after a block's end; the low bits: those of
        // the last byte read that the next block starts with.
        if (!(stream.data_type & 128) || found.data.size() < from) continue;
        found.bit = stream.total_in * 8 - static_cast<unsigned>(stream.data_type & 7);
        if (found.bit % 2 == 0) return found;
        ++past;
    }
    return std::nullopt;
}

// `data` deflated at the fastest level into blocks none of which is the
// last, ending on a byte's edge, for more blocks to follow.
std::optional<std::string> openDeflate(const std::string& data) {
    z_stream stream{};
    if (deflateInit2(&stream, 1, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) return std::nullopt;
    const Deflating owner(&stream);
    std::string out(deflateBound(&stream, static_cast<uLong>(data.size())) + 16, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    if (deflate(&stream, Z_SYNC_FLUSH) != Z_OK || stream.avail_in != 0) return std::nullopt;
    out.resize(stream.total_out);
    return out;
}

std::uint32_t crcOf(std::string_view data) {
    return static_cast<std::uint32_t>(
        crc32_z(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<z_size_t>(data.size())));
}

}  // namespace

std::optional<DeflatedBytes> withHeadReplaced(const std::string& stored, std::uint64_t storedSize,
                                              std::uint32_t storedCrc, std::string_view head, std::uint64_t length) {
    if (stored.size() > UINT32_MAX) return std::nullopt;
    auto boundary = boundaryFrom(stored, length + kWindow, storedSize);
    if (!boundary || boundary->data.size() < length || boundary->data.size() >= storedSize) return std::nullopt;
    const std::uint64_t kept = storedSize - boundary->data.size();
    std::string start(head);
    start.append(boundary->data, static_cast<size_t>(length));
    auto out = openDeflate(start);
    if (!out) return std::nullopt;
    // The kept blocks start `shift` bits into a byte: empty blocks of ten
    // bits each (not the last, fixed codes, the end code alone) bring the
    // new start as far into its last byte, and that byte takes the kept
    // block's first bits from the stored one. Every byte after is copied.
    const size_t from = static_cast<size_t>(boundary->bit / 8);
    const unsigned shift = static_cast<unsigned>(boundary->bit % 8);
    std::uint32_t bits = 0;
    unsigned pending = 0;
    for (unsigned k = 0; k < shift / 2; ++k) {
        bits |= 0b010u << pending;
        pending += 10;
        for (; pending >= 8; pending -= 8, bits >>= 8) *out += static_cast<char>(bits & 0xFF);
    }
    const unsigned mask = (1u << shift) - 1;
    *out += static_cast<char>((bits & mask) | (static_cast<unsigned char>(stored[from]) & ~mask & 0xFF));
    out->append(stored, from + 1);
    // A CRC is linear: the kept data's is the whole one's less that of
    // what came before it, moved past the kept length.
    const uLong before = crcOf(boundary->data);
    const uLong keptCrc = storedCrc ^ crc32_combine64(before, 0, static_cast<z_off64_t>(kept));
    DeflatedBytes spliced;
    spliced.crc = static_cast<std::uint32_t>(crc32_combine64(crcOf(start), keptCrc, static_cast<z_off64_t>(kept)));
    spliced.size = start.size() + kept;
    spliced.compressed = std::move(*out);
    return spliced;
}

}  // namespace cabledraw::sim::package
