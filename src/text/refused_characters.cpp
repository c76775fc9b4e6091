#include "text/refused_characters.h"

namespace cabledraw::text {

namespace {

bool continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

Character characterAt(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return {lead, 1, false};
    std::size_t length = 0;
    char32_t point = 0;
    char32_t least = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, point = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, point = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, point = lead & 0x07, least = 0x10000;
    } else {
        return {0, 1, true};
    }
    if (text.size() - at < length) return {0, 1, true};
    for (std::size_t i = 1; i < length; ++i) {
        if (!continuation(byte(i))) return {0, 1, true};
        point = point << 6 | (byte(i) & 0x3F);
    }
    const bool surrogate = point >= 0xD800 && point <= 0xDFFF;
    const bool nonCharacter = (point >= 0xFDD0 && point <= 0xFDEF) || (point & 0xFFFE) == 0xFFFE;
    if (point < least || point > 0x10FFFF) return {0, 1, true};
    return {point, length, surrogate || nonCharacter};
}

std::string takenByCairo(std::string_view text) {
    std::string taken;
    taken.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const Character character = characterAt(text, at);
        if (character.refused)
            taken += kReplacement;
        else
            taken += text.substr(at, character.length);
        at += character.length;
    }
    return taken;
}

}  // namespace cabledraw::text
