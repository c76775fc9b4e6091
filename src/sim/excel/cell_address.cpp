#include "sim/excel/cell_address.h"

#include <algorithm>
#include <cctype>
#include <iterator>

namespace cabledraw::sim::excel {

// Taking the minimum and maximum edge by edge makes the order of the corners irrelevant: C6 and B4
// give top 4, left 2, bottom 6, right 3.
Block Block::spanning(const Block& a, const Block& b) {
    return {std::min(a.top, b.top), std::min(a.left, b.left), std::max(a.bottom, b.bottom),
            std::max(a.right, b.right)};
}

bool Block::contains(Cell cell) const {
    return cell.row >= top && cell.row <= bottom && cell.col >= left && cell.col <= right;
}

bool Block::contains(const Block& other) const {
    return other.top >= top && other.bottom <= bottom && other.left >= left && other.right <= right;
}

// Edges count as part of a block: A1:B2 and B2:C3 overlap in B2, while A1:B2 and C1:D2 do not,
// since 3 > 2.
bool Block::overlaps(const Block& other) const {
    return other.top <= bottom && other.bottom >= top && other.left <= right && other.right >= left;
}

std::string columnLetters(int col) {
    char letters[8];
    char* start = std::end(letters);
    for (; col > 0 && start != letters; col = (col - 1) / 26) *--start = static_cast<char>('A' + (col - 1) % 26);
    return std::string(start, std::end(letters));
}

std::optional<int> columnNumber(std::string_view letters) {
    // The length limit also keeps the sum below from overflowing: "ZZZ" is 18278.
    if (letters.empty() || letters.size() > 3) return std::nullopt;
    int col = 0;
    for (char c : letters) {
        if (!std::isalpha(static_cast<unsigned char>(c))) return std::nullopt;
        // "AB" runs 1, then 1 * 26 + 2 = 28.
        col = col * 26 + (std::toupper(static_cast<unsigned char>(c)) - 'A' + 1);
    }
    if (col > kSheetColumns) return std::nullopt;
    return col;
}

std::string cellAddress(Cell cell) { return columnLetters(cell.col) + std::to_string(cell.row); }

std::string blockAddress(const Block& block) {
    if (block.isSingleCell()) return cellAddress(block.topLeft());
    return cellAddress(block.topLeft()) + ":" + cellAddress({block.bottom, block.right});
}

std::string rangeAddress(const Block& block, bool rowAbsolute, bool columnAbsolute) {
    const auto column = [&](int col) { return (columnAbsolute ? "$" : "") + columnLetters(col); };
    const auto row = [&](int r) { return (rowAbsolute ? "$" : "") + std::to_string(r); };
    // The whole sheet meets both this test and the next, and is written as rows because this one
    // comes first.
    if (block.left == 1 && block.right == kSheetColumns) return row(block.top) + ":" + row(block.bottom);
    if (block.top == 1 && block.bottom == kSheetRows) return column(block.left) + ":" + column(block.right);
    std::string address = column(block.left) + row(block.top);
    if (!block.isSingleCell()) address += ":" + column(block.right) + row(block.bottom);
    return address;
}

namespace {

// Splits "$AB$12" into its letters and digits, each with an optional
// leading "$"; either part may be missing.
struct AddressParts {
    std::string_view letters;
    std::string_view digits;
};

// Both calls of take move the same index, so letters must be taken before digits. In "$AB$12" it
// goes from 0 to 3 to 6, and the views returned leave out the "$".
std::optional<AddressParts> split(std::string_view text) {
    size_t i = 0;
    const auto take = [&](auto isPart) -> std::string_view {
        const size_t start = i;
        if (i < text.size() && text[i] == '$') ++i;
        const size_t begin = i;
        while (i < text.size() && isPart(static_cast<unsigned char>(text[i]))) ++i;
        if (i == begin) {  // a "$" must stand before its part
            // Putting the "$" back leaves it unread, so "A$" fails the length check at the end.
            i = start;
            return {};
        }
        return text.substr(begin, i - begin);
    };
    AddressParts parts;
    parts.letters = take([](unsigned char c) { return std::isalpha(c) != 0; });
    parts.digits = take([](unsigned char c) { return std::isdigit(c) != 0; });
    // Refuses leftovers, such as the "B" of "4B". An empty text passes with both parts empty and
    // is refused in parsePart.
    if (i != text.size()) return std::nullopt;
    return parts;
}

std::optional<int> rowNumber(std::string_view digits) {
    // At most seven digits fit an int without overflow. The test for a leading zero refuses row 0
    // as well as "B04".
    if (digits.empty() || digits.size() > 7 || digits[0] == '0') return std::nullopt;
    int row = 0;
    for (char c : digits) row = row * 10 + (c - '0');
    if (row > kSheetRows) return std::nullopt;
    return row;
}

enum class PartKind { Cell, Column, Row };

// A coordinate the text did not give stays 0, which is no valid row or column, so look at kind
// before using either.
struct ParsedPart {
    PartKind kind;
    int row = 0;
    int col = 0;
};

std::optional<ParsedPart> parsePart(std::string_view text) {
    const auto parts = split(text);
    if (!parts) return std::nullopt;
    const bool hasLetters = !parts->letters.empty();
    const bool hasDigits = !parts->digits.empty();
    if (hasLetters && hasDigits) {
        const auto col = columnNumber(parts->letters);
        const auto row = rowNumber(parts->digits);
        if (!col || !row) return std::nullopt;
        return ParsedPart{PartKind::Cell, *row, *col};
    }
    if (hasLetters) {
        const auto col = columnNumber(parts->letters);
        if (!col) return std::nullopt;
        return ParsedPart{PartKind::Column, 0, *col};
    }
    if (hasDigits) {
        const auto row = rowNumber(parts->digits);
        if (!row) return std::nullopt;
        return ParsedPart{PartKind::Row, *row, 0};
    }
    return std::nullopt;
}

}  // namespace

std::optional<Cell> parseCell(std::string_view text) {
    const auto part = parsePart(text);
    if (!part || part->kind != PartKind::Cell) return std::nullopt;
    return Cell{part->row, part->col};
}

// Without a colon only a single cell will do: "B" is refused, "B:B" is not. A second colon falls
// into the last part, where split refuses it.
std::optional<Block> parseBlock(std::string_view text) {
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos) {
        const auto cell = parseCell(text);
        if (!cell) return std::nullopt;
        return Block::of(*cell);
    }
    const auto first = parsePart(text.substr(0, colon));
    const auto last = parsePart(text.substr(colon + 1));
    // Both sides must be of one kind, so "B4:C" is refused.
    if (!first || !last || first->kind != last->kind) return std::nullopt;
    switch (first->kind) {
        case PartKind::Cell:
            return Block::spanning(Block::of({first->row, first->col}), Block::of({last->row, last->col}));
        case PartKind::Column:
            // The ends may come in either order: "D:B" gives columns 2 to 4 over the full height.
            return Block{1, std::min(first->col, last->col), kSheetRows, std::max(first->col, last->col)};
        case PartKind::Row:
            return Block{std::min(first->row, last->row), 1, std::max(first->row, last->row), kSheetColumns};
    }
    return std::nullopt;
}

}  // namespace cabledraw::sim::excel
