#include "text/refused_characters.h"

#include "platform/utf8_text.h"

namespace cabledraw::text {

Character characterAt(std::string_view text, std::size_t at) {
    const auto character = platform::utf8CharacterAt(text, at);
    if (!character) return {0, 1, true};
    const char32_t point = character->code;
    const bool surrogate = point >= 0xD800 && point <= 0xDFFF;
    const bool nonCharacter = (point >= 0xFDD0 && point <= 0xFDEF) || (point & 0xFFFE) == 0xFFFE;
    return {point, character->length, surrogate || nonCharacter};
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
