#include "sim/excel/array_expansion.h"

#include <vector>

#include "sim/excel/cell_address.h"
#include "sim/excel/formula_scan.h"

namespace cabledraw::sim::excel {

namespace {

// A range in the text: where it starts and ends, and its block.
struct RangeAt {
    size_t begin = 0;  // after any sheet prefix, which stays as it is
    size_t end = 0;
    Block block;
};

size_t wordEnd(std::string_view text, size_t i) {
    while (i < text.size() && isWordChar(text[i])) ++i;
    return i;
}

// The ranges "first:last" of cells, outside string literals; nothing when
// a literal or quoted name stays open.
std::optional<std::vector<RangeAt>> rangesIn(std::string_view text) {
    std::vector<RangeAt> ranges;
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '"' || c == '\'') {
            i = quotedEnd(text, i);
            if (i == std::string_view::npos) return std::nullopt;
            continue;
        }
        if (!isWordChar(c)) {
            ++i;
            continue;
        }
        const size_t first = wordEnd(text, i);
        const auto from = parseCell(text.substr(i, first - i));
        if (from && first < text.size() && text[first] == ':') {
            const size_t last = wordEnd(text, first + 1);
            if (const auto to = parseCell(text.substr(first + 1, last - first - 1))) {
                const Block block{std::min(from->row, to->row), std::min(from->col, to->col),
                                  std::max(from->row, to->row), std::max(from->col, to->col)};
                ranges.push_back({i, last, block});
                i = last;
                continue;
            }
        }
        i = first;
    }
    return ranges;
}

bool startsWithSum(std::string_view text) { return text.size() >= 5 && callAt(text, 0, "SUM") && text.back() == ')'; }

// Whether the parenthesis at `open` closes at the text's last character.
bool enclosesRest(std::string_view text, size_t open) {
    int depth = 0;
    char quote = 0;
    for (size_t i = open; i < text.size(); ++i) {
        const char c = text[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')' && --depth == 0) {
            return i + 1 == text.size();
        }
    }
    return false;
}

}  // namespace

std::optional<std::string> sumOverCells(std::string_view text, std::size_t maxLength) {
    if (!startsWithSum(text) || !enclosesRest(text, 3)) return std::nullopt;
    const std::string_view body = text.substr(4, text.size() - 5);
    const auto ranges = rangesIn(body);
    if (!ranges || ranges->empty()) return std::nullopt;
    const int rows = ranges->front().block.rowCount();
    const int cols = ranges->front().block.columnCount();
    for (const RangeAt& range : *ranges)
        if (range.block.rowCount() != rows || range.block.columnCount() != cols) return std::nullopt;
    const long long count = static_cast<long long>(rows) * cols;
    if (count > static_cast<long long>(maxLength / (body.size() + 1))) return std::nullopt;

    std::string out = "SUM(";
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            if (r || c) out += ',';
            size_t at = 0;
            for (const RangeAt& range : *ranges) {
                out.append(body.substr(at, range.begin - at));
                out += rangeAddress(Block::of({range.block.top + r, range.block.left + c}));
                at = range.end;
            }
            out.append(body.substr(at));
            if (out.size() > maxLength) return std::nullopt;
        }
    }
    out += ')';
    return out;
}

}  // namespace cabledraw::sim::excel
