#include "sim/text_case.h"

namespace cabledraw::sim {

std::string foldCase(std::string_view text) {
    std::string folded;
    folded.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 'A' && byte <= 'Z') {
            folded += static_cast<char>(byte - 'A' + 'a');
            continue;
        }
        // Cyrillic capitals U+0400..U+042F are D0 80..D0 AF in UTF-8.
        if (byte == 0xD0 && i + 1 < text.size()) {
            const auto next = static_cast<unsigned char>(text[i + 1]);
            if (next >= 0x90 && next <= 0x9F) {  // А..П -> а..п (D0 B0..D0 BF)
                folded += static_cast<char>(0xD0);
                folded += static_cast<char>(next + 0x20);
                ++i;
                continue;
            }
            if (next >= 0xA0 && next <= 0xAF) {  // Р..Я -> р..я (D1 80..D1 8F)
                folded += static_cast<char>(0xD1);
                folded += static_cast<char>(next - 0x20);
                ++i;
                continue;
            }
            if (next >= 0x80 && next <= 0x8F) {  // Ѐ..Џ -> ѐ..џ (D1 90..D1 9F)
                folded += static_cast<char>(0xD1);
                folded += static_cast<char>(next + 0x10);
                ++i;
                continue;
            }
        }
        folded += static_cast<char>(byte);
    }
    return folded;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) { return foldCase(a) == foldCase(b); }

}  // namespace cabledraw::sim
