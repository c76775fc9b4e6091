/*
 * Rewrites COUNTIF and SUMIF calls inside a formula text and leaves the rest of it alone.
 * conditionalSumsAsIfs walks the text from left to right, copies quoted pieces whole and offers
 * the start of each word to callAsIfs, which splits the call into arguments and lets asIfs build
 * the replacement. A step that cannot go on answers nothing; the function's name is then copied as
 * it stands and the walk goes on into its arguments, so a call nested there still gets its turn.
 * The helpers share no state beyond the text, and the views they pass around point into it.
 */
#include "sim/excel/conditional_sums.h"

#include <cctype>
#include <optional>
#include <vector>

#include "sim/excel/cell_address.h"
#include "sim/excel/formula_scan.h"

namespace cabledraw::sim::excel {

namespace {

// The arguments of the call whose "(" is at `open`, split at its own
// commas, and where the call ends; nothing when it does not close.
std::optional<std::pair<std::vector<std::string_view>, size_t>> argumentsAt(std::string_view text, size_t open) {
    // The loop starts on the "(" itself, which brings the depth to 1, so only commas at depth 1
    // belong to this call: "(A1,MAX(B1,B2))" gives "A1" and "MAX(B1,B2)". Braces count as well,
    // which keeps the commas of an array constant together.
    std::vector<std::string_view> arguments;
    int depth = 0;
    size_t start = open + 1;
    for (size_t i = open; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"' || c == '\'') {
            const size_t end = quotedEnd(text, i);
            if (end == std::string_view::npos) return std::nullopt;
            // Stops on the closing quote, as the loop's own step then moves past it.
            i = end - 1;
        } else if (c == '(' || c == '{') {
            ++depth;
        } else if (c == ')' || c == '}') {
            if (--depth == 0) {
                arguments.push_back(text.substr(start, i - start));
                return std::make_pair(arguments, i + 1);
            }
        } else if (c == ',' && depth == 1) {
            arguments.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return std::nullopt;
}

// A range argument: its sheet prefix ("cab!", "'my sheet'!" or none) and
// its block.
struct RangeArgument {
    // Keeps its "!", so that an address can follow it directly.
    std::string prefix;
    Block block;
};

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

std::optional<RangeArgument> rangeArgument(std::string_view text) {
    text = trimmed(text);
    // The last "!" ends the prefix, so one inside a quoted sheet name stays part of the name. The
    // colon is looked for only after the prefix is gone.
    const size_t bang = text.rfind('!');
    RangeArgument range;
    if (bang != std::string_view::npos) {
        range.prefix = std::string(text.substr(0, bang + 1));
        text.remove_prefix(bang + 1);
    }
    const size_t colon = text.find(':');
    const auto first = parseCell(text.substr(0, colon));
    // Without a colon the one cell is both corners. parseCell takes single cells only, so whole
    // columns such as "B:D" give nothing and their call stays unchanged.
    const auto last = colon == std::string_view::npos ? first : parseCell(text.substr(colon + 1));
    if (!first || !last) return std::nullopt;
    // Corners may come in any order: "C6:B4" becomes rows 4 to 6 and columns 2 to 3, as Block
    // requires.
    range.block = {std::min(first->row, last->row), std::min(first->col, last->col), std::max(first->row, last->row),
                   std::max(first->col, last->col)};
    return range;
}

bool isNumber(std::string_view text) {
    if (text.empty()) return false;
    // At least one digit is needed, so a lone "-" or "e" counts as text.
    bool digit = false;
    for (const char c : text) {
        if (std::isdigit(static_cast<unsigned char>(c)))
            digit = true;
        else if (c != '.' && c != '-' && c != '+' && c != 'e' && c != 'E')
            return false;
    }
    return digit;
}

// The comparison a criterion makes, as it follows a cell: "=(B1)",
// ">5", "<>\"x\""; nothing for wildcards.
std::optional<std::string> comparisonOf(std::string_view criterion) {
    criterion = trimmed(criterion);
    // Anything but one single quoted text is an expression and goes into parentheses, so that its
    // own operators are worked out before the "=". The quotedEnd test catches "\"a\"&\"b\"", which
    // starts and ends with a quote but is two texts.
    if (criterion.size() < 2 || criterion.front() != '"' || quotedEnd(criterion, 0) != criterion.size())
        return "=(" + std::string(criterion) + ")";
    const std::string_view inner = criterion.substr(1, criterion.size() - 2);
    size_t operatorLength = 0;
    // Two-character operators come first; otherwise ">=5" would be read as ">" with the operand
    // "=5".
    for (const std::string_view op : {"<>", ">=", "<=", "<", ">", "="})
        if (inner.substr(0, op.size()) == op) {
            operatorLength = op.size();
            break;
        }
    const std::string_view op = operatorLength ? inner.substr(0, operatorLength) : "=";
    const std::string_view operand = inner.substr(operatorLength);
    if (operand.find_first_of("*?~") != std::string_view::npos) return std::nullopt;
    if (isNumber(operand)) return std::string(op) + std::string(operand);
    // Quotes doubled inside the criterion are still doubled here, so the operand can go between
    // new quotes unchanged.
    return std::string(op) + "\"" + std::string(operand) + "\"";
}

std::string cellOf(const RangeArgument& range, long long k) {
    const int cols = range.block.columnCount();
    // Counts row by row: in B4:C6, k = 3 is row 4 + 3 / 2 = 5 and column 2 + 3 % 2 = 3, so $C$5.
    const Cell cell{range.block.top + static_cast<int>(k / cols), range.block.left + static_cast<int>(k % cols)};
    return range.prefix + rangeAddress(Block::of(cell));
}

// The call's sum of IFs; nothing when it cannot be written so.
std::optional<std::string> asIfs(bool isSum, const std::vector<std::string_view>& arguments, size_t maxLength) {
    if (arguments.size() != 2 && !(isSum && arguments.size() == 3)) return std::nullopt;
    const auto range = rangeArgument(arguments[0]);
    if (!range) return std::nullopt;
    // Without a third argument SUMIF adds up the very cells it tests.
    std::optional<RangeArgument> summed = range;
    if (isSum && arguments.size() == 3) summed = rangeArgument(arguments[2]);
    if (!summed) return std::nullopt;
    const auto comparison = comparisonOf(arguments[1]);
    if (!comparison) return std::nullopt;
    const long long count = range->block.cellCount();
    // An estimate that turns down large ranges before any text is built: with a maxLength of 8192
    // and a comparison of 2 characters, more than 8192 / 26 = 315 cells are refused. The check in
    // the loop measures the real length.
    if (count > static_cast<long long>(maxLength / (comparison->size() + 24))) return std::nullopt;
    std::string out = "SUM(";
    for (long long k = 0; k < count; ++k) {
        if (k) out += ',';
        out += "IF(" + cellOf(*range, k) + *comparison + "," + (isSum ? cellOf(*summed, k) : "1") + ",0)";
        if (out.size() > maxLength) return std::nullopt;
    }
    return out + ")";
}

// A COUNTIF or SUMIF call starting at `i` as its sum of IFs, and where the
// call ended.
std::optional<std::pair<std::string, size_t>> callAsIfs(std::string_view text, size_t i, size_t maxLength) {
    for (const std::string_view name : {"COUNTIF", "SUMIF"}) {
        if (!callAt(text, i, name)) continue;
        const auto call = argumentsAt(text, i + name.size());
        if (!call) return std::nullopt;
        auto ifs = asIfs(name == "SUMIF", call->first, maxLength);
        if (!ifs) return std::nullopt;
        return std::make_pair(std::move(*ifs), call->second);
    }
    return std::nullopt;
}

}  // namespace

std::string conditionalSumsAsIfs(std::string_view text, std::size_t maxLength) {
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '"' || c == '\'') {
            const size_t end = quotedEnd(text, i);
            // A quote that never closes leaves no way to tell text from formula, so the whole
            // input goes back unchanged.
            if (end == std::string_view::npos) return std::string(text);
            out.append(text.substr(i, end - i));
            i = end;
            continue;
        }
        if (!isWordChar(c)) {
            out += c;
            ++i;
            continue;
        }
        if (i == 0 || !isWordChar(text[i - 1]))
            if (auto call = callAsIfs(text, i, maxLength)) {
                out += call->first;
                i = call->second;
                continue;
            }
        // Copies the word to its end, so a name such as "MYSUMIF" is not tried again from its
        // middle.
        const size_t start = i;
        while (i < text.size() && isWordChar(text[i])) ++i;
        out.append(text.substr(start, i - start));
    }
    // Each call was held to maxLength by itself, but several together can exceed it; then none of
    // them is replaced.
    return out.size() > maxLength ? std::string(text) : out;
}

}  // namespace cabledraw::sim::excel
