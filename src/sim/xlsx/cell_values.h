#pragma once
// Cell contents between a workbook file and what Range.Formula gives: the
// file's numbers, booleans, dates and escaped texts as Excel shows them,
// and a text entered into a cell as the value Excel makes of it.

#include <optional>
#include <string>
#include <string_view>

namespace cabledraw::sim::xlsx {

// "145", "0.4", "1E+20" for the file's "145", "4E-1", "1e+20", "1E+020",
// "1.0"; nothing when `text` is no number.
std::optional<std::string> shownNumber(std::string_view text);
// The serial number of an ISO date or date-time ("2024-01-15",
// "2024-01-15T12:00:00"), counted from 1900 or from 1904; nothing when it
// is no such date.
std::optional<double> dateSerial(std::string_view text, bool from1904);

// Whether `text` is one of Excel's error values ("#N/A", "#DIV/0!", ...).
bool isErrorValue(std::string_view text);

// A text as stored: "_x000D_" is a carriage return, "_x005F_" a "_".
std::string decodeEscapes(std::string_view text);
// The inverse: control characters, and "_x" sequences that would read as
// escapes, escaped.
std::string encodeEscapes(std::string_view text);

// What a text typed into a cell becomes.
enum class EnteredKind { Empty, Formula, Number, Boolean, Text };
struct Entered {
    EnteredKind kind;
    std::string value;  // the formula without "=", the number as the file writes it, "1"/"0", the text
};
Entered enteredValue(std::string_view text);

}  // namespace cabledraw::sim::xlsx
