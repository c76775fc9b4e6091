#include "platform/number_locale.h"

#ifndef _WIN32
#include <langinfo.h>
#include <locale.h>
#endif

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "automation/automation_error.h"
#include "platform/number_scan.h"

namespace cabledraw::platform {

namespace {

constexpr std::int32_t kOverflow = 6;
constexpr std::int32_t kTypeMismatch = 13;
constexpr const char* kSource = "cabledraw";

// A text given to the program that it cannot take as a number: its facts
// name the text and how numbers are written here.
errors::Facts notTaken(std::string_view text, char decimalSeparator) {
    return {.value = std::string(text), .decimalSeparator = decimalSeparator};
}

[[noreturn]] void typeMismatch(std::string_view text, char decimalSeparator) {
    throw automation::AutomationError(kTypeMismatch, kSource,
                                      "Type mismatch: \"" + std::string(text) + "\" is not a number",
                                      errors::Kind::Usage, notTaken(text, decimalSeparator));
}

[[noreturn]] void overflow(std::string_view text, char decimalSeparator) {
    throw automation::AutomationError(kOverflow, kSource, "Overflow", errors::Kind::TooLarge,
                                      notTaken(text, decimalSeparator));
}

bool isSpace(char c) { return c == ' ' || c == '\t'; }

// Languages whose numbers use a decimal comma, for systems that lack the
// locale's own data; every other language uses the point.
constexpr std::array<std::string_view, 30> kCommaLanguages = {
    "az", "be", "bg", "ca", "cs", "da", "de", "el", "es", "et", "fi", "fr", "hr", "hu", "id",
    "it", "kk", "lt", "lv", "nb", "nl", "nn", "no", "pl", "pt", "ro", "ru", "sk", "sl", "uk",
};
constexpr std::array<std::string_view, 12> kPointLanguages = {
    "C", "POSIX", "en", "ja", "zh", "ko", "he", "th", "hi", "ga", "mt", "ms",
};

// The decimal separator the system's own data gives for `name`, if it has
// that locale.
std::optional<char> systemSeparator(const std::string& name) {
#ifdef _WIN32
    // Windows has no POSIX locale data; the built-in table serves.
    (void)name;
    return std::nullopt;
#else
    locale_t locale = newlocale(LC_NUMERIC_MASK, name.c_str(), static_cast<locale_t>(0));
    if (locale == static_cast<locale_t>(0)) return std::nullopt;
    const char* radix = nl_langinfo_l(RADIXCHAR, locale);
    std::optional<char> separator;
    if (radix && (radix[0] == ',' || radix[0] == '.')) separator = radix[0];
    freelocale(locale);
    return separator;
#endif
}

std::optional<char> builtInSeparator(std::string_view name) {
    const std::string_view language = name.substr(0, name.find_first_of("_.@"));
    for (auto comma : kCommaLanguages)
        if (language == comma) return ',';
    for (auto point : kPointLanguages)
        if (language == point) return '.';
    return std::nullopt;
}

}  // namespace

NumberLocale::NumberLocale(char decimalSeparator) : decimalSeparator_(decimalSeparator) {}

NumberLocale NumberLocale::named(std::string_view name) {
    if (name.empty()) throw std::invalid_argument("an empty locale name");
    if (auto separator = systemSeparator(std::string(name))) return NumberLocale(*separator);
    if (auto separator = builtInSeparator(name)) return NumberLocale(*separator);
    throw std::invalid_argument("unknown locale \"" + std::string(name) + "\"");
}

NumberLocale NumberLocale::fromEnvironment() {
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        try {
            return named(value);
        } catch (const std::invalid_argument&) {
            // An unknown name in the environment means the C locale, as it does for the C library.
            return NumberLocale('.');
        }
    }
    return NumberLocale('.');
}

double NumberLocale::toNumber(std::string_view text) const {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isSpace(text[begin])) ++begin;
    while (end > begin && isSpace(text[end - 1])) --end;

    // Rebuilt in the C form that from_chars reads: [-]digits[.digits][e[-]digits].
    std::string plain;
    std::size_t i = begin;
    if (i < end && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-') plain += '-';
        ++i;
    }
    const std::string_view number = text.substr(i, end - i);
    const std::size_t length = numberLength(number, decimalSeparator_);
    if (length == 0 || length != number.size()) typeMismatch(text, decimalSeparator_);
    for (char c : number) plain += c == decimalSeparator_ ? '.' : c == 'E' ? 'e' : c;

    double value = 0;
    const auto [ptr, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (error == std::errc::result_out_of_range) {
        // A magnitude too small to hold is zero; one too large overflows.
        const auto exponent = plain.find('e');
        if (exponent != std::string::npos && plain[exponent + 1] == '-') return 0.0;
        overflow(text, decimalSeparator_);
    }
    if (error != std::errc() || ptr != plain.data() + plain.size()) typeMismatch(text, decimalSeparator_);
    return value;
}

std::int32_t NumberLocale::toInt32(std::string_view text) const {
    const double rounded = roundHalfEven(toNumber(text));
    if (rounded < std::numeric_limits<std::int32_t>::min() || rounded > std::numeric_limits<std::int32_t>::max())
        overflow(text, decimalSeparator_);
    return static_cast<std::int32_t>(rounded);
}

std::int16_t NumberLocale::toInt16(std::string_view text) const {
    const double rounded = roundHalfEven(toNumber(text));
    if (rounded < std::numeric_limits<std::int16_t>::min() || rounded > std::numeric_limits<std::int16_t>::max())
        overflow(text, decimalSeparator_);
    return static_cast<std::int16_t>(rounded);
}

std::string NumberLocale::format(double value) const {
    if (value == 0) return "0";  // also for -0
    // to_chars, unlike printf, ignores the process's C locale, which a
    // window toolkit may have changed.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    std::string text(buffer, result.ptr);
    for (char& c : text)
        if (c == '.') c = decimalSeparator_;
    return text;
}

double roundHalfEven(double value) {
    const double lower = std::floor(value);
    const double fraction = value - lower;
    if (fraction < 0.5) return lower;
    if (fraction > 0.5) return lower + 1;
    return std::fmod(lower, 2.0) == 0 ? lower : lower + 1;
}

}  // namespace cabledraw::platform
