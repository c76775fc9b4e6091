// A deflated part's start replaced while the rest of its blocks are copied
// bit for bit: read back by zlib, as every zip reader does.

#include <gtest/gtest.h>

#include <zlib.h>

#include <iterator>
#include <vector>

#include "sim/package/deflate_splice.h"

namespace cabledraw::sim::package {
namespace {

// Puts a new start into a deflated text with withHeadReplaced and compares the inflated result
// with the same edit made on the plain string. deflated and inflated both pass -MAX_WBITS, so the
// streams are raw deflate with no checksum of their own; size and CRC go in and are checked
// separately. The first test covers edits with stored blocks left after them, the second inputs
// that must yield no value.
std::string deflated(const std::string& data) {
    z_stream stream{};
    deflateInit2(&stream, 6, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // The bound is the worst case for this stream's settings, so it needs deflateInit2 first; with
    // that much room one Z_FINISH call reaches the end.
    std::string out(deflateBound(&stream, data.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

std::string inflated(const std::string& compressed) {
    z_stream stream{};
    inflateInit2(&stream, -MAX_WBITS);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    stream.avail_in = static_cast<uInt>(compressed.size());
    std::string out;
    char buffer[1 << 16];
    int result = Z_OK;
    // Each turn refills the same 64 KiB buffer and keeps only the part written. A cut stream ends
    // the loop too: with no input left, inflate returns Z_BUF_ERROR, not Z_OK.
    while (result == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        result = inflate(&stream, Z_NO_FLUSH);
        out.append(buffer, sizeof buffer - stream.avail_out);
    }
    EXPECT_EQ(result, Z_STREAM_END) << "the stream ends where it should";
    EXPECT_EQ(stream.avail_in, 0u) << "nothing after its last block";
    inflateEnd(&stream);
    return out;
}

std::uint32_t crcOf(const std::string& data) {
    return static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(data.data()), data.size()));
}

// Rows of a sheet, varied enough that the stream has many blocks.
std::string sheetRows(int count) {
    std::string rows;
    std::uint32_t seed = 12345;
    for (int r = 1; r <= count; ++r) {
        // Unsigned arithmetic wraps at 32 bits, and the fixed seed gives the same rows on every
        // run.
        seed = seed * 1103515245 + 12345;
        rows += "<row r=\"" + std::to_string(r) + "\"><c r=\"A" + std::to_string(r) + "\"><v>" +
                std::to_string(seed % 100000) + "</v></c><c r=\"B" + std::to_string(r) + "\" t=\"s\"><v>" +
                std::to_string(seed >> 20) + "</v></c></row>";
    }
    return rows;
}

TEST(DeflateSplice, ReadsAsTheNewStartAndTheOldRest) {
    const std::string data = "<head>views</head>" + sheetRows(40000);
    const std::string stored = deflated(data);
    struct Case {
        const char* name;
        std::string head;
        // How many bytes of the old text `head` replaces: 18 is exactly "<head>views</head>" (6 +
        // 5 + 7), and 0 replaces nothing.
        std::uint64_t length;
    };
    const Case cases[] = {
        {"longer", "<head>other views, longer</head>", 18},
        {"shorter", "<h/>", 18},
        {"removed", "", 18},
        {"inserted before", "<first/>", 0},
        {"past a window", std::string(50000, 'x'), 40000},
    };
    // The lengths added below end at 1953000. They must stay inside the data, as substr throws
    // past its end; 40000 rows of over 60 bytes each make more than 2400000.
    std::vector<Case> all(std::begin(cases), std::end(cases));
    // Changes ending all along the part: the kept blocks start at every
    // place in their byte.
    for (std::uint64_t length = 1000; length < 2000000; length += 61000) all.push_back({"along", "<h/>", length});
    for (const Case& c : all) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.length));
        const auto spliced = withHeadReplaced(stored, data.size(), crcOf(data), c.head, c.length);
        ASSERT_TRUE(spliced.has_value());
        const std::string expected = c.head + data.substr(c.length);
        EXPECT_EQ(inflated(spliced->compressed), expected);
        EXPECT_EQ(spliced->size, expected.size());
        EXPECT_EQ(spliced->crc, crcOf(expected));
        // The blocks past the change are the stored ones, not deflated
        // again at the fastest level.
        EXPECT_LT(spliced->compressed.size(), stored.size() + stored.size() / 50 + c.head.size());
    }
}

TEST(DeflateSplice, LeavesWhatHasNoBlocksToKeepToTheCaller) {
    const std::string small = sheetRows(100);  // one block
    // The change ends inside the only block, so no whole block follows it to be copied.
    EXPECT_FALSE(withHeadReplaced(deflated(small), small.size(), crcOf(small), "<x/>", 10));
    const std::string data = sheetRows(40000);
    std::string damaged = deflated(data);
    // XOR with a non-zero mask changes the byte whatever it held. Altered bits might still decode,
    // so the stream is also cut in half, which takes its last block away.
    damaged[100] = static_cast<char>(damaged[100] ^ 0x5A);
    damaged[101] = static_cast<char>(damaged[101] ^ 0xA5);
    damaged.resize(damaged.size() / 2);
    EXPECT_FALSE(withHeadReplaced(damaged, data.size(), crcOf(data), "<x/>", 10));
    EXPECT_FALSE(withHeadReplaced(deflated(data), data.size(), crcOf(data), "<x/>", data.size()))
        << "a change that reaches the last block";
}

}  // namespace
}  // namespace cabledraw::sim::package
