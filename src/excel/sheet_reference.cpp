#include "excel/sheet_reference.h"

#include "platform/number_scan.h"

namespace cabledraw::excel {

namespace {

using platform::isDigit;

bool isAsciiLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
// Bytes of multi-byte UTF-8 characters count as letters: Excel takes
// letters of every script in a bare name.
bool isNameChar(unsigned char c) { return isAsciiLetter(c) || isDigit(c) || c == '_' || c == '.' || c >= 0x80; }

// Skips the digits at `at`; returns where they end.
std::size_t skipDigits(std::string_view text, std::size_t at) {
    while (at < text.size() && isDigit(text[at])) ++at;
    return at;
}

// A bare name that would read as a cell in A1 notation (one to three
// letters, then digits) or in R1C1 notation (R, C, R2, C3, R2C3, RC).
bool looksLikeCell(std::string_view name) {
    std::size_t letters = 0;
    while (letters < name.size() && isAsciiLetter(name[letters])) ++letters;
    if (letters >= 1 && letters <= 3 && letters < name.size() && skipDigits(name, letters) == name.size())
        return true;
    auto is = [&](std::size_t at, char upper) {
        return at < name.size() && (name[at] == upper || name[at] == upper + ('a' - 'A'));
    };
    std::size_t at = 0;
    if (is(at, 'R')) at = skipDigits(name, at + 1);
    if (is(at, 'C')) at = skipDigits(name, at + 1);
    return at > 0 && at == name.size();
}

bool needsQuotes(std::string_view name) {
    if (name.empty() || isDigit(name.front()) || name.front() == '.') return true;
    for (unsigned char c : name)
        if (!isNameChar(c)) return true;
    return looksLikeCell(name);
}

}  // namespace

std::string sheetReference(std::string_view name) {
    if (!needsQuotes(name)) return std::string(name);
    std::string quoted = "'";
    for (char c : name) {
        if (c == '\'') quoted += '\'';
        quoted += c;
    }
    return quoted + "'";
}

}  // namespace cabledraw::excel
