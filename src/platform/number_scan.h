#pragma once
// Digits and the numbers written in them, read alike by the locale's
// conversion, the workbook's cells and the formulas' words.

#include <cstddef>
#include <optional>
#include <string_view>

namespace cabledraw::platform {

// An ASCII digit, whatever the C library's locale.
constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The length of the number at the start of `text`: digits with an optional
// `decimalSeparator` and fraction, at least one digit in all ("12", "1,5",
// ".5", "5."), then an exponent ("E" or "e", an optional sign, digits) when
// it is whole. 0 when no number starts there; a sign before it is the
// caller's to read.
std::size_t numberLength(std::string_view text, char decimalSeparator = '.');

// The whole of `text` as a number, as Excel takes a cell's text for one:
// an optional sign, then a number as numberLength() reads it with a point,
// nothing before or after it, and finite ("inf", "0x10", " 1" and "1e999"
// are texts).
std::optional<double> plainNumber(std::string_view text);

}  // namespace cabledraw::platform
