#include "sim/excel/formula_scan.h"

#include <cctype>

namespace cabledraw::sim::excel {

bool isWordChar(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return std::isalnum(byte) || c == '_' || c == '.' || c == '$' || byte >= 0x80;
}

std::size_t quotedEnd(std::string_view text, std::size_t at) {
    const char quote = text[at];
    for (std::size_t i = at + 1; i < text.size(); ++i) {
        if (text[i] != quote) continue;
        if (i + 1 < text.size() && text[i + 1] == quote) {
            ++i;
            continue;
        }
        return i + 1;
    }
    return std::string_view::npos;
}

bool callAt(std::string_view text, std::size_t at, std::string_view name) {
    if (text.size() < at + name.size() + 1 || text[at + name.size()] != '(') return false;
    for (std::size_t k = 0; k < name.size(); ++k)
        if (std::toupper(static_cast<unsigned char>(text[at + k])) != name[k]) return false;
    return true;
}

}  // namespace cabledraw::sim::excel
