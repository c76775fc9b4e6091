#include "sim/excel/formula_references.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <iterator>
#include <optional>
#include <vector>

#include "platform/number_scan.h"
#include "sim/excel/cell_address.h"
#include "sim/excel/formula_scan.h"

namespace cabledraw::sim::excel {

namespace {

using platform::isDigit;

bool isLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
// A defined name may also hold a backslash.
bool isNameChar(char c) { return isWordChar(c) || c == '\\'; }

enum class TokenKind { Literal, Word, Other };

struct Token {
    TokenKind kind;
    std::string_view text;
};

// Splits the part after "=" into string literals and quoted sheet names,
// words, and single other characters; nothing when a quote or bracket
// stays open.
std::optional<std::vector<Token>> tokenize(std::string_view text) {
    std::vector<Token> tokens;
    size_t i = 0;
    while (i < text.size()) {
        const size_t start = i;
        const char c = text[i];
        if (c == '"' || c == '\'') {
            i = quotedEnd(text, i);
            if (i == std::string_view::npos) return std::nullopt;
            tokens.push_back({TokenKind::Literal, text.substr(start, i - start)});
        } else if (isNameChar(c)) {
            while (i < text.size() && (isNameChar(text[i]) || text[i] == '[')) {
                if (text[i] == '[') {
                    const size_t close = text.find(']', i);
                    if (close == std::string_view::npos) return std::nullopt;
                    i = close;
                }
                ++i;
            }
            tokens.push_back({TokenKind::Word, text.substr(start, i - start)});
        } else {
            ++i;
            tokens.push_back({TokenKind::Other, text.substr(start, 1)});
        }
    }
    return tokens;
}

struct A1Reference {
    bool columnAbsolute = false;
    int col = 0;
    bool rowAbsolute = false;
    int row = 0;
};

std::optional<A1Reference> parseA1(std::string_view word) {
    A1Reference ref;
    size_t i = 0;
    if (i < word.size() && word[i] == '$') ref.columnAbsolute = true, ++i;
    const size_t lettersStart = i;
    while (i < word.size() && isLetter(word[i])) ++i;
    const std::string_view letters = word.substr(lettersStart, i - lettersStart);
    if (i < word.size() && word[i] == '$') ref.rowAbsolute = true, ++i;
    const std::string_view digits = word.substr(i);
    if (letters.empty() || digits.empty()) return std::nullopt;
    for (char c : digits)
        if (!isDigit(c)) return std::nullopt;
    const auto cell = parseCell(std::string(letters) + std::string(digits));
    if (!cell) return std::nullopt;
    ref.col = cell->col;
    ref.row = cell->row;
    return ref;
}

// "R", "R4", "R[-1]": one part of an R1C1 reference; returns the length
// taken, 0 when `word` does not start with that part.
size_t r1c1Part(std::string_view word, char letter) {
    if (word.empty() || std::toupper(static_cast<unsigned char>(word[0])) != letter) return 0;
    size_t i = 1;
    if (i < word.size() && word[i] == '[') {
        ++i;
        if (i < word.size() && word[i] == '-') ++i;
        const size_t digits = i;
        while (i < word.size() && isDigit(word[i])) ++i;
        if (i == digits || i >= word.size() || word[i] != ']') return 0;
        return i + 1;
    }
    while (i < word.size() && isDigit(word[i])) ++i;
    return i;
}

// A whole R1C1 reference: a cell ("R4C4", "RC", "R[1]C[-1]"), a row ("R4")
// or a column ("C[2]").
bool isR1C1(std::string_view word) {
    const size_t row = r1c1Part(word, 'R');
    const size_t col = r1c1Part(word.substr(row), 'C');
    return (row > 0 || col > 0) && row + col == word.size();
}

// Words that name a function or a sheet are no references.
bool isReferenceWord(const std::vector<Token>& tokens, size_t i) {
    if (tokens[i].kind != TokenKind::Word) return false;
    if (i + 1 < tokens.size() && (tokens[i + 1].text == "(" || tokens[i + 1].text == "!")) return false;
    return true;
}

bool isR1C1Notation(const std::vector<Token>& tokens) {
    for (size_t i = 0; i < tokens.size(); ++i) {
        const std::string_view word = tokens[i].text;
        if (isReferenceWord(tokens, i) && word.size() > 1 && isR1C1(word) && !parseA1(word)) return true;
    }
    return false;
}

// "12", "1.5", ".5", "1E5", and "1E" before the sign of "1E+5".
bool isNumberWord(const std::vector<Token>& tokens, size_t i) {
    const std::string_view word = tokens[i].text;
    const size_t length = platform::numberLength(word);
    if (length == 0) return false;
    if (length == word.size()) return true;
    // A word holds no sign: the exponent's is the next token.
    const bool openExponent = length + 1 == word.size() && (word[length] == 'E' || word[length] == 'e');
    const bool signFollows = i + 1 < tokens.size() && (tokens[i + 1].text == "+" || tokens[i + 1].text == "-");
    return openExponent && signFollows && i + 2 < tokens.size() && !tokens[i + 2].text.empty() &&
           isDigit(tokens[i + 2].text[0]);
}

bool startsLikeR1C1(std::string_view word) {
    if (word.size() < 2) return false;
    const char first = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
    return (first == 'R' || first == 'C') && (isDigit(word[1]) || word[1] == '[');
}

std::string movedReference(const A1Reference& ref, long long rows, long long columns) {
    const long long row = ref.rowAbsolute ? ref.row : ref.row + rows;
    const long long col = ref.columnAbsolute ? ref.col : ref.col + columns;
    if (row < 1 || row > kSheetRows || col < 1 || col > kSheetColumns) return "#REF!";
    return (ref.columnAbsolute ? "$" : "") + columnLetters(static_cast<int>(col)) + (ref.rowAbsolute ? "$" : "") +
           std::to_string(row);
}

// One part of an R1C1 reference: "R4", "R[-1]", "R". A number past any
// sheet saturates, to read as off the sheet.
long long r1c1Number(std::string_view digits) {
    long long number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (error == std::errc::result_out_of_range) return digits.front() == '-' ? -kSheetRows - 1 : kSheetRows + 1;
    return end == digits.data() + digits.size() ? number : 0;
}

}  // namespace

bool isAcceptedFormula(std::string_view text) {
    if (text.empty() || text[0] != '=') return true;
    const auto tokens = tokenize(text.substr(1));
    if (!tokens) return false;
    int depth = 0;
    const bool r1c1 = isR1C1Notation(*tokens);
    for (size_t i = 0; i < tokens->size(); ++i) {
        const Token& token = (*tokens)[i];
        if (token.text == "(") ++depth;
        if (token.text == ")" && --depth < 0) return false;
        if (token.kind != TokenKind::Word) continue;
        const bool digitFirst = isDigit(token.text[0]) || (token.text[0] == '.' && token.text.size() > 1);
        if (digitFirst && !isNumberWord(*tokens, i)) return false;
        if (r1c1 && isReferenceWord(*tokens, i) && startsLikeR1C1(token.text) && !isR1C1(token.text)) return false;
    }
    return depth == 0;
}

bool staysWhenMoved(std::string_view text) {
    if (text.empty() || text[0] != '=') return true;
    const auto tokens = tokenize(text.substr(1));
    if (!tokens || isR1C1Notation(*tokens)) return true;
    // An absolute reference stays where it points, but is written again.
    for (size_t i = 0; i < tokens->size(); ++i)
        if (isReferenceWord(*tokens, i) && parseA1((*tokens)[i].text)) return false;
    return true;
}

std::string formulaMovedBy(std::string_view text, long long rows, long long columns) {
    if (text.empty() || text[0] != '=' || (rows == 0 && columns == 0)) return std::string(text);
    const auto tokens = tokenize(text.substr(1));
    if (!tokens || isR1C1Notation(*tokens)) return std::string(text);
    std::string moved = "=";
    for (size_t i = 0; i < tokens->size(); ++i) {
        const Token& token = (*tokens)[i];
        const auto ref = isReferenceWord(*tokens, i) ? parseA1(token.text) : std::nullopt;
        moved += ref ? movedReference(*ref, rows, columns) : std::string(token.text);
    }
    return moved;
}

}  // namespace cabledraw::sim::excel

namespace cabledraw::sim::excel {

std::string formulaInA1(std::string_view text, Cell cell) { return A1Reading(text).in(cell); }

A1Reading::A1Reading(std::string_view text) : text_(text) {
    if (text_.empty() || text_[0] != '=') return;
    const auto tokens = tokenize(std::string_view(text_).substr(1));
    if (!tokens || !isR1C1Notation(*tokens)) return;
    const auto part = [](std::string_view word) {
        Part parsed;
        parsed.present = !word.empty();
        if (word.size() > 1 && word[1] == '[') {
            parsed.number = r1c1Number(word.substr(2, word.size() - 3));
        } else if (word.size() > 1) {
            parsed.number = r1c1Number(word.substr(1));
            parsed.absolute = true;
        }
        return parsed;
    };
    for (size_t i = 0; i < tokens->size(); ++i) {
        const Token& token = (*tokens)[i];
        Piece piece;
        piece.begin = static_cast<size_t>(token.text.data() - text_.data());
        piece.length = token.text.size();
        piece.reference = isReferenceWord(*tokens, i) && isR1C1(token.text);
        piece.inRange = (i > 0 && (*tokens)[i - 1].text == ":") ||
                        (i + 1 < tokens->size() && (*tokens)[i + 1].text == ":");
        if (piece.reference) {
            const size_t rowLength = r1c1Part(token.text, 'R');
            piece.row = part(token.text.substr(0, rowLength));
            piece.col = part(token.text.substr(rowLength));
            // An absolute reference reads the same from every cell.
            piece.moves = (piece.row.present && !piece.row.absolute) || (piece.col.present && !piece.col.absolute);
            if (!piece.moves) appendReference(piece, Cell{1, 1}, piece.fixed);
        }
        pieces_.push_back(std::move(piece));
    }
    // What reads the same from every cell joined up to each reference that
    // does not.
    stretches_.emplace_back();
    for (size_t i = 0; i < pieces_.size(); ++i) {
        const Piece& piece = pieces_[i];
        if (!piece.reference) {
            stretches_.back().fixed.append(text_, piece.begin, piece.length);
        } else if (!piece.moves) {
            stretches_.back().fixed += piece.fixed;
        } else {
            stretches_.back().moving = i;
            stretches_.emplace_back();
        }
    }
}

std::string A1Reading::in(Cell cell) const {
    if (pieces_.empty()) return text_;
    std::string a1 = "=";
    a1.reserve(text_.size() + text_.size() / 2);
    appendIn(cell, a1);
    return a1;
}

void A1Reading::appendIn(Cell cell, std::string& out) const {
    if (pieces_.empty()) {
        out.append(text_, text_.starts_with('=') ? 1 : 0);
        return;
    }
    for (const Stretch& stretch : stretches_) {
        out += stretch.fixed;
        if (stretch.moving != std::string::npos) appendReference(pieces_[stretch.moving], cell, out);
    }
}

void A1Reading::appendReference(const Piece& piece, Cell cell, std::string& out) {
    // "$" and at most three letters, "$" and at most seven digits.
    char reference[16];
    char* end = reference;
    // "R4" is "$4", "R[-1]" in row 3 is "2", "R" the cell's own row.
    const auto side = [&](const Part& part, int own, int limit, bool column) {
        const long long index = part.absolute ? part.number : own + part.number;
        if (index < 1 || index > limit) return false;
        if (part.absolute) *end++ = '$';
        if (column) {
            const std::string letters = columnLetters(static_cast<int>(index));
            end = std::copy(letters.begin(), letters.end(), end);
        } else {
            end = std::to_chars(end, std::end(reference), index).ptr;
        }
        return true;
    };
    const bool onSheet = (!piece.col.present || side(piece.col, cell.col, kSheetColumns, true)) &&
                         (!piece.row.present || side(piece.row, cell.row, kSheetRows, false));
    const std::string_view written(reference, static_cast<size_t>(end - reference));
    if (!onSheet) {
        out += "#REF!";
    } else if ((!piece.row.present || !piece.col.present) && !piece.inRange) {
        out.append(written).append(":").append(written);  // a whole row or column alone
    } else {
        out += written;
    }
}

}  // namespace cabledraw::sim::excel
