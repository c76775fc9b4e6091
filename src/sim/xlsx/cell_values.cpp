#include "sim/xlsx/cell_values.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "automation/day_serial.h"
#include "platform/number_scan.h"
#include "platform/utf8_text.h"

namespace cabledraw::sim::xlsx {

namespace {

using platform::isDigit;

// A number in English notation, with an optional sign.
bool isPlainNumber(std::string_view text) {
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
    const size_t length = platform::numberLength(text);
    return length > 0 && length == text.size();
}

std::optional<double> parseNumber(std::string_view text) {
    if (!isPlainNumber(text)) return std::nullopt;
    const std::string copy(text.front() == '+' ? text.substr(1) : text);
    char* end = nullptr;
    const double value = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

int hexDigit(char c) {
    if (isDigit(c)) return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The code of "_xHHHH_" at `i`, or -1.
int escapeAt(std::string_view text, size_t i) {
    if (i + 7 > text.size() || text[i] != '_' || text[i + 1] != 'x' || text[i + 6] != '_') return -1;
    int code = 0;
    for (size_t k = i + 2; k < i + 6; ++k) {
        const int digit = hexDigit(text[k]);
        if (digit < 0) return -1;
        code = code * 16 + digit;
    }
    return code;
}

std::optional<int> digitsAt(std::string_view text, size_t at, size_t count) {
    if (at + count > text.size()) return std::nullopt;
    int value = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (!isDigit(text[i])) return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// A whole number of at most fifteen digits, written without "+" or a
// leading zero, shows as it is written: the common cell, read without
// converting it there and back.
bool showsAsWritten(std::string_view text) {
    const std::string_view digits = !text.empty() && text.front() == '-' ? text.substr(1) : text;
    if (digits.empty() || digits.size() > 15 || (digits.front() == '0' && digits.size() > 1)) return false;
    if (digits == "0" && digits.size() != text.size()) return false;  // "-0" shows as 0
    return std::all_of(digits.begin(), digits.end(), isDigit);
}

}  // namespace

std::optional<std::string> shownNumber(std::string_view text) {
    if (showsAsWritten(text)) return std::string(text);
    const auto value = parseNumber(text);
    if (!value) return std::nullopt;
    // Excel shows fifteen significant digits.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.15G", *value == 0 ? 0.0 : *value);
    return std::string(buffer);
}

std::optional<double> dateSerial(std::string_view text, bool from1904) {
    const auto year = digitsAt(text, 0, 4);
    const auto month = digitsAt(text, 5, 2);
    const auto day = digitsAt(text, 8, 2);
    if (!year || !month || !day || text[4] != '-' || text[7] != '-' || *month < 1 || *month > 12 || *day < 1 ||
        *day > 31)
        return std::nullopt;
    double fraction = 0;
    if (text.size() > 10) {
        const auto hour = digitsAt(text, 11, 2);
        const auto minute = digitsAt(text, 14, 2);
        if (text[10] != 'T' || !hour || !minute || text.size() < 16 || text[13] != ':') return std::nullopt;
        double seconds = 0;
        if (text.size() > 16) {
            if (text[16] != ':') return std::nullopt;
            std::string_view rest = text.substr(17);
            if (!rest.empty() && rest.back() == 'Z') rest.remove_suffix(1);
            const auto parsed = parseNumber(rest);
            if (!parsed || *parsed < 0 || *parsed >= 61) return std::nullopt;
            seconds = *parsed;
        }
        if (*hour > 24 || *minute > 59) return std::nullopt;
        fraction = (*hour * 3600.0 + *minute * 60.0 + seconds) / 86400.0;
    }
    long long serial = automation::daySerial(*year, static_cast<unsigned>(*month), static_cast<unsigned>(*day)) -
                       (from1904 ? automation::daySerial(1904, 1, 1) : 0);
    // Excel's 1900 calendar holds a 29 February 1900 that never was.
    if (!from1904 && serial < 61) serial -= 1;
    return static_cast<double>(serial) + fraction;
}

bool isErrorValue(std::string_view text) {
    for (const std::string_view error : {"#NULL!", "#DIV/0!", "#VALUE!", "#REF!", "#NAME?", "#NUM!", "#N/A"})
        if (text == error) return true;
    return false;
}

std::string decodeEscapes(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const int code = text[i] == '_' ? escapeAt(text, i) : -1;
        if (code < 0) {
            out += text[i];
            continue;
        }
        platform::appendUtf8(out, static_cast<char32_t>(code));
        i += 6;
    }
    return out;
}

std::string encodeEscapes(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const bool control = byte < 0x20 && byte != '\t' && byte != '\n';
        if (control || (text[i] == '_' && escapeAt(text, i) >= 0)) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "_x%04X_", byte);
            out += buffer;
        } else {
            out += text[i];
        }
    }
    return out;
}

Entered enteredValue(std::string_view text) {
    if (text.empty()) return {EnteredKind::Empty, {}};
    if (text.size() > 1 && text.front() == '=') return {EnteredKind::Formula, std::string(text.substr(1))};
    if (const auto number = parseNumber(text)) {
        char buffer[32];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, *number == 0 ? 0.0 : *number);
        return {EnteredKind::Number, std::string(buffer, result.ptr)};
    }
    const auto upper = [&](std::string_view word) {
        if (text.size() != word.size()) return false;
        for (size_t i = 0; i < word.size(); ++i)
            if ((text[i] & ~0x20) != word[i]) return false;
        return true;
    };
    if (upper("TRUE")) return {EnteredKind::Boolean, "1"};
    if (upper("FALSE")) return {EnteredKind::Boolean, "0"};
    return {EnteredKind::Text, std::string(text)};
}

}  // namespace cabledraw::sim::xlsx
