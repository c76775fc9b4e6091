/*
 * Derives a master's identity and picture from data alone, with no clock or random source, so
 * equal input gives equal output. guidOf() hashes the seed twice and formats the 128 bits as a
 * GUID; masterIcon() draws the master's box into an icon file built in memory and returns it as
 * base64 text.
 */
#include "sim/vsdx/master_identity.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace cabledraw::sim::vsdx {

namespace {

// FNV-1a, 64 bits, from a chosen basis: two bases give 128 bits.
std::uint64_t fnv1a(std::string_view text, std::uint64_t basis) {
    std::uint64_t hash = basis;
    // Bytes are taken as unsigned; a signed char above 127 would be sign-extended and flip the
    // upper bits of the hash.
    for (const unsigned char c : text) {
        hash ^= c;
        hash *= 0x100000001B3ull;
    }
    return hash;
}

std::string base64(const std::vector<unsigned char>& bytes) {
    static const char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    // Takes three bytes at a time and pads a short last group with '='. The single byte 0x4D gives
    // the digits 19 and 16, hence "TQ==".
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::uint32_t group = (std::uint32_t{bytes[i]} << 16) |
                                    (i + 1 < bytes.size() ? std::uint32_t{bytes[i + 1]} << 8 : 0) |
                                    (i + 2 < bytes.size() ? std::uint32_t{bytes[i + 2]} : 0);
        text += kDigits[(group >> 18) & 63];
        text += kDigits[(group >> 12) & 63];
        text += i + 1 < bytes.size() ? kDigits[(group >> 6) & 63] : '=';
        text += i + 2 < bytes.size() ? kDigits[group & 63] : '=';
    }
    return text;
}

// Low byte first, as icon files store their numbers; put32 relies on this and writes the low half
// first.
void put16(std::vector<unsigned char>& out, unsigned value) {
    out.push_back(static_cast<unsigned char>(value & 0xFF));
    out.push_back(static_cast<unsigned char>((value >> 8) & 0xFF));
}

void put32(std::vector<unsigned char>& out, std::uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

}  // namespace

std::string guidOf(std::string_view seed) {
    const std::uint64_t high = fnv1a(seed, 0xCBF29CE484222325ull);
    // The second basis is the first with its 32-bit halves swapped, which makes the two hashes of
    // one seed differ.
    std::uint64_t low = fnv1a(seed, 0x84222325CBF29CE4ull);
    // A version-8 (custom) GUID of the RFC 9562 variant.
    const std::uint64_t versioned = (high & ~0xF000ull) | 0x8000ull;
    // Sets the top two bits to binary 10, the variant, so the fourth group starts with 8, 9, A or
    // B.
    low = (low & ~(0xC000ull << 48)) | (0x8000ull << 48);
    // The braced GUID takes 38 characters and the terminating zero, so 40 are enough.
    char text[40];
    std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%04X-%012llX}", static_cast<unsigned>(versioned >> 32),
                  static_cast<unsigned>((versioned >> 16) & 0xFFFF), static_cast<unsigned>(versioned & 0xFFFF),
                  static_cast<unsigned>(low >> 48), static_cast<unsigned long long>(low & 0xFFFFFFFFFFFFull));
    return text;
}

std::string masterIcon(const visio::Master& master) {
    constexpr int kSize = 32;
    // The master's box, as large as the icon allows, centred: a black
    // outline on white.
    const double width = std::max(master.placement.width, 1e-9);
    const double height = std::max(master.placement.height, 1e-9);
    // Fits the longer side into 28 pixels, leaving 2 free at each end. A master 2 wide and 1 high
    // gets scale 14, so w = 28, h = 14, left = 2 and bottom = 9. The lower bound of 1e-9 on the
    // sides avoids dividing by zero.
    const double scale = (kSize - 4) / std::max(width, height);
    // At least 2 pixels, so that even a line-like master shows.
    const int w = std::max(2, static_cast<int>(width * scale + 0.5));
    const int h = std::max(2, static_cast<int>(height * scale + 0.5));
    const int left = (kSize - w) / 2, bottom = (kSize - h) / 2;

    std::vector<unsigned char> ico;
    constexpr std::uint32_t kPixels = kSize * kSize * 4;
    constexpr std::uint32_t kMask = kSize * kSize / 8;
    constexpr std::uint32_t kImage = 40 + kPixels + kMask;
    put16(ico, 0);  // ICONDIR: reserved, type 1 (icon), one image
    put16(ico, 1);
    put16(ico, 1);
    ico.insert(ico.end(), {kSize, kSize, 0, 0});  // ICONDIRENTRY: size, no palette
    put16(ico, 1);   // planes
    put16(ico, 32);  // bits per pixel
    put32(ico, kImage);
    // The image data starts at byte 22, right after the 6-byte header and this one 16-byte entry.
    put32(ico, 6 + 16);
    put32(ico, 40);  // BITMAPINFOHEADER, twice the height for the mask
    put32(ico, kSize);
    put32(ico, 2 * kSize);
    put16(ico, 1);
    put16(ico, 32);
    for (int i = 0; i < 6; ++i) put32(ico, 0);
    for (int y = 0; y < kSize; ++y)  // bottom row first
        for (int x = 0; x < kSize; ++x) {
            const bool inside = x >= left && x < left + w && y >= bottom && y < bottom + h;
            const bool edge = inside && (x == left || x == left + w - 1 || y == bottom || y == bottom + h - 1);
            const unsigned char shade = edge ? 0 : 255;
            ico.insert(ico.end(), {shade, shade, shade, 255});
        }
    // The mask has one bit per pixel, 128 bytes in all, and kImage counts it, so it must be
    // present even though it is all zero.
    ico.insert(ico.end(), kMask, 0);  // every pixel opaque
    return base64(ico);
}

}  // namespace cabledraw::sim::vsdx
