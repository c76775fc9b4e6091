#include "platform/number_scan.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace cabledraw::platform {

namespace {

std::size_t skipDigits(std::string_view text, std::size_t at) {
    while (at < text.size() && isDigit(text[at])) ++at;
    return at;
}

}  // namespace

std::size_t numberLength(std::string_view text, char decimalSeparator) {
    std::size_t end = skipDigits(text, 0);
    std::size_t digits = end;
    if (end < text.size() && text[end] == decimalSeparator) {
        const std::size_t fraction = end + 1;
        end = skipDigits(text, fraction);
        digits += end - fraction;
    }
    if (digits == 0) return 0;
    if (end < text.size() && (text[end] == 'E' || text[end] == 'e')) {
        std::size_t exponent = end + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
        const std::size_t exponentEnd = skipDigits(text, exponent);
        if (exponentEnd > exponent) end = exponentEnd;
    }
    return end;
}

std::optional<double> plainNumber(std::string_view text) {
    const std::size_t sign = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    const std::string_view unsigned_ = text.substr(sign);
    if (unsigned_.empty() || numberLength(unsigned_) != unsigned_.size()) return std::nullopt;
    const std::string copy(text);
    const double value = std::strtod(copy.c_str(), nullptr);
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace cabledraw::platform
