/*
 * Calculates formulas of the form SUM(expression) as Excel does array formulas, one element at a
 * time. Impl::read has Parser turn the text into a tree of Nodes, shared by the cells of a sheet
 * that hold the same text where this is possible; ArraySums::sum then tries a grouped calculation
 * and otherwise evaluates the tree once per element. Cell values are asked for through the `shown`
 * callback once and kept as long as the object lives, so cells that change later need a new
 * ArraySums. The workbook is held by reference and must outlive it.
 */
#include "sim/excel/engine/array_sums.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <variant>

#include "sim/excel/engine/array_values.h"
#include "sim/excel/engine/grouped_sums.h"
#include "sim/excel/formula_references.h"
#include "sim/excel/formula_scan.h"
#include "sim/excel/sheet.h"

namespace cabledraw::sim::excel::engine {

namespace {

// Recursive descent over the part of the formula language the sums use.
class Parser {
public:
    Parser(std::string_view text, const Workbook& workbook, size_t sheet)
        : text_(text), workbook_(workbook), sheet_(sheet) {}

    // The text must be one SUM with one argument and nothing after it: "SUM(A1:A3)+1" fails at the
    // end check and "SUM(A1,B1)" at the closing parenthesis. The node returned is the argument,
    // without the SUM around it.
    std::optional<Node> sumArgument() {
        skipSpaces();
        if (!word("SUM") || !take('(')) return std::nullopt;
        auto node = expression();
        if (!node || !take(')')) return std::nullopt;
        skipSpaces();
        if (at_ != text_.size()) return std::nullopt;
        return node;
    }

private:
    // Bounds the recursion, so that a deeply nested formula is refused before it can exhaust the
    // stack. expression and factor each count one level, so a pair of parentheses costs two and 31
    // pairs still fit. The count is not restored on a failure, since that ends the whole parse.
    static constexpr int kMaxDepth = 64;

    void skipSpaces() {
        while (at_ < text_.size() && text_[at_] == ' ') ++at_;
    }
    bool take(char c) {
        skipSpaces();
        if (at_ < text_.size() && text_[at_] == c) return ++at_, true;
        return false;
    }
    bool word(std::string_view name) {
        skipSpaces();
        if (!callAt(text_, at_, name)) return false;
        at_ += name.size();
        return true;
    }

    std::optional<Node> expression() {
        if (++depth_ > kMaxDepth) return std::nullopt;
        auto left = additive();
        skipSpaces();
        // Two-character operators are tried first, or "<=" would be taken as "<". Only one
        // comparison is read per expression: in "A1=B1=C1" the second "=" stays unread and the
        // caller fails on it.
        for (const char* op : {"<>", "<=", ">=", "=", "<", ">"}) {
            if (!left || text_.compare(at_, std::char_traits<char>::length(op), op) != 0) continue;
            at_ += std::char_traits<char>::length(op);
            auto right = additive();
            if (!right) return std::nullopt;
            left = Node{Node::Kind::Binary, {}, 0, {}, op, {std::move(*left), std::move(*right)}};
            break;
        }
        --depth_;
        return left;
    }

    // Products are read as the operands of sums, which makes them bind more tightly: "1+2*3" is
    // 1+(2*3).
    std::optional<Node> additive() { return leftToRight("+-", &Parser::term); }
    std::optional<Node> term() { return leftToRight("*/", &Parser::factor); }

    // Operands read by `operand`, joined from the left by the one-character
    // operators in `operators`.
    std::optional<Node> leftToRight(std::string_view operators, std::optional<Node> (Parser::*operand)()) {
        auto left = (this->*operand)();
        while (left) {
            skipSpaces();
            if (at_ >= text_.size() || operators.find(text_[at_]) == std::string_view::npos) break;
            const std::string op(1, text_[at_++]);
            auto right = (this->*operand)();
            if (!right) return std::nullopt;
            // The tree so far becomes the left child, so "8-3-2" is read as (8-3)-2 = 3 and not as
            // 8-(3-2) = 7.
            left = Node{Node::Kind::Binary, {}, 0, {}, op, {std::move(*left), std::move(*right)}};
        }
        return left;
    }

    std::optional<Node> factor() {
        if (++depth_ > kMaxDepth) return std::nullopt;
        std::optional<Node> node = primary();
        --depth_;
        return node;
    }

    std::optional<Node> primary() {
        skipSpaces();
        if (at_ >= text_.size()) return std::nullopt;
        const char c = text_[at_];
        if (c == '-') {
            ++at_;
            // The minus takes just the next factor, so "-A1*2" is (-A1)*2.
            auto operand = factor();
            if (!operand) return std::nullopt;
            return Node{Node::Kind::Negate, {}, 0, {}, "-", {std::move(*operand)}};
        }
        if (c == '(') {
            ++at_;
            auto inner = expression();
            if (!inner || !take(')')) return std::nullopt;
            return inner;
        }
        if (c == '"') return text();
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '.') return number();
        // Has to come before reference, which would try to read the letters as a cell.
        if (word("IF")) return condition();
        return reference();
    }

    std::optional<Node> condition() {
        if (!take('(')) return std::nullopt;
        Node node{Node::Kind::If, {}, 0, {}, {}, {}};
        for (;;) {
            auto argument = expression();
            if (!argument) return std::nullopt;
            node.children.push_back(std::move(*argument));
            if (take(')')) break;
            // A third argument must be followed by ")"; a comma after it refuses the formula. An
            // argument left empty is refused too, as expression finds nothing to read.
            if (!take(',') || node.children.size() == 3) return std::nullopt;
        }
        if (node.children.size() < 2) return std::nullopt;
        return node;
    }

    std::optional<Node> text() {
        std::string value;
        for (++at_; at_ < text_.size(); ++at_) {
            if (text_[at_] != '"') {
                value += text_[at_];
            } else if (at_ + 1 < text_.size() && text_[at_ + 1] == '"') {
                // A doubled quote stands for one: "a""b" between its outer quotes has the value
                // a"b.
                value += '"';
                ++at_;
            } else {
                ++at_;
                return Node{Node::Kind::Constant, value, 0, {}, {}, {}};
            }
        }
        return std::nullopt;
    }

    std::optional<Node> number() {
        // strtod needs a terminated string, which a view into the formula does not give, so a
        // short piece is copied. at_ then moves on by as many characters as strtod used.
        const std::string rest(text_.substr(at_, 64));
        char* end = nullptr;
        const double value = std::strtod(rest.c_str(), &end);
        if (end == rest.c_str()) return std::nullopt;
        at_ += static_cast<size_t>(end - rest.c_str());
        return Node{Node::Kind::Constant, value, 0, {}, {}, {}};
    }

    // [sheet!]cell[:cell]: a quoted sheet name or a plain one.
    std::optional<Node> reference() {
        size_t sheet = sheet_;
        const size_t start = at_;
        std::string name;
        if (text_[at_] == '\'') {
            for (++at_; at_ < text_.size(); ++at_) {
                // An apostrophe in a quoted sheet name is written twice, so 'it''s'!B4 looks for
                // the sheet it's.
                if (text_[at_] != '\'') name += text_[at_];
                else if (at_ + 1 < text_.size() && text_[at_ + 1] == '\'') name += '\'', ++at_;
                else break;
            }
            if (at_ >= text_.size() || text_.substr(at_, 2) != "'!") return std::nullopt;
            at_ += 2;
        } else {
            // Without a "!" after the word, at_ stays put and the same word is read again below as
            // a cell.
            const size_t bang = wordEnd();
            if (bang < text_.size() && text_[bang] == '!') {
                name = std::string(text_.substr(at_, bang - at_));
                at_ = bang + 1;
            }
        }
        // at_ has moved only if a sheet name was read; otherwise the reference is to the formula's
        // own sheet.
        if (at_ != start) {
            const auto found = workbook_.find(name);
            if (!found) return std::nullopt;
            // Turns the sheet into its position. The search ends only on a match, so what find
            // answers has to be an entry of `sheets`.
            for (sheet = 0; workbook_.sheets[sheet] != found; ++sheet) {
            }
        }
        const size_t firstEnd = wordEnd();
        const std::string_view firstWord = text_.substr(at_, firstEnd - at_);
        const auto first = parseCell(firstWord);
        if (!first) return std::nullopt;
        at_ = firstEnd;
        Node node{Node::Kind::Reference, {}, sheet, Block::of(*first), {}, {}};
        node.rowMoves = rowMoves(firstWord);
        node.colMoves = firstWord.front() != '$';
        if (at_ < text_.size() && text_[at_] == ':') {
            const size_t lastEnd = wordEnd(at_ + 1);
            const std::string_view lastWord = text_.substr(at_ + 1, lastEnd - at_ - 1);
            const auto last = parseCell(lastWord);
            if (!last) return std::nullopt;
            at_ = lastEnd;
            node.block = {std::min(first->row, last->row), std::min(first->col, last->col),
                          std::max(first->row, last->row), std::max(first->col, last->col)};
            // One corner without "$" is enough to mark the range as moving: "$B$4:$C6" has
            // rowMoves set.
            node.rowMoves = node.rowMoves || rowMoves(lastWord);
            node.colMoves = node.colMoves || lastWord.front() != '$';
            // Set for "B4:B4" as well, so that such a range is read through valuesOf and not as a
            // cell that may be moved.
            node.range = true;
        }
        return node;
    }

    // Whether a cell's row has no "$" before it: "B4", "$B4".
    static bool rowMoves(std::string_view cell) {
        // Looks at the character before the first digit: "$B4" has "B" there and moves, "B$4" has
        // "$" and stays.
        const size_t digits = cell.find_first_of("0123456789");
        return digits == std::string_view::npos || digits == 0 || cell[digits - 1] != '$';
    }

    size_t wordEnd(size_t from) const {
        // Bytes from 0x80 up belong to the word so that sheet names with UTF-8 letters are read
        // whole.
        while (from < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[from])) || text_[from] == '$' ||
                                       text_[from] == '_' || static_cast<unsigned char>(text_[from]) >= 0x80))
            ++from;
        return from;
    }
    size_t wordEnd() const { return wordEnd(at_); }

    std::string_view text_;
    const Workbook& workbook_;
    size_t sheet_;
    size_t at_ = 0;
    int depth_ = 0;
};

// The one shape of the ranges the node reads, in cells; 1 when it reads
// none; nothing when two differ.
std::optional<long long> elementsOf(const Node& node) {
    long long count = 1;
    if (node.kind == Node::Kind::Reference && !node.block.isSingleCell()) count = node.block.cellCount();
    for (const Node& child : node.children) {
        const auto inner = elementsOf(child);
        if (!inner) return std::nullopt;
        // A count of 1 goes with any other, since a single value is repeated for every element:
        // A1:A3 with D1 gives 3, while A1:A3 with B1:B4 gives nothing.
        if (*inner != 1 && count != 1 && *inner != count) return std::nullopt;
        if (*inner != 1) count = *inner;
    }
    return count;
}

// Whether every range the node reads stays where it is in whichever cell
// reads it, so that one parse serves them all.
bool rangesStay(const Node& node) {
    if (node.kind == Node::Kind::Reference && node.range && (node.rowMoves || node.colMoves)) return false;
    for (const Node& child : node.children)
        if (!rangesStay(child)) return false;
    return true;
}

// The one cell a reference not written as a range reads from `offset`
// rows and columns beside the cell it was parsed for; nothing off the sheet.
std::optional<Cell> movedCell(const Node& node, Cell offset) {
    // For a C4 parsed for D10 and read from D12, the offset is 2 rows and 0 columns, which gives
    // C6; $C$4 would stay C4.
    const Cell cell{node.block.top + (node.rowMoves ? offset.row : 0), node.block.left + (node.colMoves ? offset.col : 0)};
    if (cell.row < 1 || cell.row > kSheetRows || cell.col < 1 || cell.col > kSheetColumns) return std::nullopt;
    return cell;
}

// Whether every reference of the node stays on the sheet from `offset`.
bool fits(const Node& node, Cell offset) {
    // Tested before a node is evaluated, because evaluate uses the result of movedCell without
    // looking whether there is one. Ranges are left out, as rangesStay has made sure that they do
    // not move.
    if (node.kind == Node::Kind::Reference && !node.range && !movedCell(node, offset)) return false;
    for (const Node& child : node.children)
        if (!fits(child, offset)) return false;
    return true;
}

std::string shownNumber(double value) {
    // A whole number of up to 15 digits shows as its digits, as "%.15G"
    // gives it, without the cost of formatting a double.
    if (std::abs(value) < 1e15 && value == std::trunc(value)) return std::to_string(static_cast<long long>(value));
    char buffer[32];
    // Fifteen digits hide the rounding of binary fractions: 0.1+0.2 shows as "0.3". A value of
    // 1e15 comes through here as "1E+15".
    std::snprintf(buffer, sizeof buffer, "%.15G", value == 0 ? 0.0 : value);
    return buffer;
}

}  // namespace

struct ArraySums::Impl {
    Impl(const Workbook& book, Shown show) : workbook(book), shown(std::move(show)) {}

    // A formula text parsed once for all the cells holding it.
    struct Template {
        Node node;
        long long elements = 0;
        Cell origin;         // the cell it was parsed for
        bool moves = false;  // R1C1 notation: its relative references move from `origin`
        // Filled by ArraySums::sum at the first cell where the grouped calculation applies, for
        // the later cells with the same text.
        std::optional<GroupedSums::Prepared> grouped;
    };
    // What one cell's formula comes to: its node, read from `offset` beside
    // the node's own cell.
    struct Reading {
        const Node* node = nullptr;
        long long elements = 0;
        Cell offset{0, 0};
        Template* from = nullptr;  // none: parsed for this cell alone
    };

    const Workbook& workbook;
    Shown shown;
    // By sheet, top, left, bottom and right. This map and `cells` keep references to their entries
    // valid while others are added, which valuesOf and valueAt need as they return references.
    std::map<std::tuple<size_t, int, int, int, int>, std::vector<Value>> ranges;
    std::unordered_map<unsigned long long, Value> cells;  // by sheet, row and column
    GroupedSums grouped;
    // By sheet and text; none where the text is parsed cell by cell (a
    // range that moves, or one that did not parse where it was first read).
    std::map<size_t, std::map<std::string, std::optional<Template>, std::less<>>> templates;
    // The text read last, of sheet `lastSheet`: a summary's cells hold one
    // text after another.
    std::pair<const std::string, std::optional<Template>>* last = nullptr;
    size_t lastSheet = 0;
    // The next read that needs it overwrites it, so a Reading that points here must be used up
    // before then.
    Node single;  // the last node parsed for one cell alone

    // One cell's value: a summary's cells each read three, a million times.
    const Value& valueAt(size_t sheet, Cell cell) {
        // The three parts do not overlap: a column stays below 2^16, and a row of at most
        // 1,048,576 = 2^20 reaches 2^36 once shifted, below the sheet's 2^40.
        const unsigned long long key = (static_cast<unsigned long long>(sheet) << 40) ^
                                       (static_cast<unsigned long long>(cell.row) << 16) ^
                                       static_cast<unsigned long long>(cell.col);
        auto [it, added] = cells.try_emplace(key);
        if (added) it->second = valueOf(shown(sheet, cell));
        return it->second;
    }

    const std::vector<Value>& valuesOf(size_t sheet, const Block& block) {
        auto [it, added] = ranges.try_emplace({sheet, block.top, block.left, block.bottom, block.right});
        if (added) {
            it->second.reserve(static_cast<size_t>(block.cellCount()));
            // Row by row in every range, so that the same element number means the same place in
            // ranges of one shape.
            for (int row = block.top; row <= block.bottom; ++row)
                for (int col = block.left; col <= block.right; ++col) it->second.push_back(valueOf(shown(sheet, {row, col})));
        }
        return it->second;
    }

    static std::optional<Node> parsed(std::string_view a1, const Workbook& workbook, size_t sheet) {
        return Parser(a1, workbook, sheet).sumArgument();
    }

    // The formula `text` of `cell` as a node of the summed form; nothing
    // when it is not of that form there.
    std::optional<Reading> read(std::string_view text, size_t sheet, Cell cell) {
        // Compares with the last text first, which saves both map lookups while neighbouring cells
        // repeat one formula.
        if (!last || sheet != lastSheet || text != last->first) {
            auto& bySheet = templates[sheet];
            auto found = bySheet.find(text);
            if (found == bySheet.end()) {
                const std::string a1 = formulaInA1(text, cell);
                std::optional<Template> made;
                // The first character, "=", is dropped for the parser. A text that fails here, or
                // has a moving range, is still stored, but empty, so that later cells go straight
                // to their own parse below.
                if (auto node = parsed(std::string_view(a1).substr(1), workbook, sheet); node && rangesStay(*node))
                    if (const auto elements = elementsOf(*node))
                        made = Template{std::move(*node), *elements, cell, a1 != text, std::nullopt};
                found = bySheet.emplace(std::string(text), std::move(made)).first;
            }
            // A pointer into the map stays good, as std::map does not move its entries and nothing
            // here removes one.
            last = &*found;
            lastSheet = sheet;
        }
        if (Template* made = last->second ? &*last->second : nullptr) {
            // Only R1C1 texts are moved. An A1 text gets offset 0 even if its references have no
            // "$", since the text itself already names the cells.
            const Cell offset = made->moves ? Cell{cell.row - made->origin.row, cell.col - made->origin.col} : Cell{0, 0};
            if (!fits(made->node, offset)) return std::nullopt;
            return Reading{&made->node, made->elements, offset, made};
        }
        // The converted text is a temporary that lasts to the end of this statement; that is
        // enough, as the parser is finished by then and the nodes own their strings.
        auto node = parsed(std::string_view(formulaInA1(text, cell)).substr(1), workbook, sheet);
        if (!node) return std::nullopt;
        const auto elements = elementsOf(*node);
        if (!elements) return std::nullopt;
        single = std::move(*node);
        return Reading{&single, *elements, {0, 0}, nullptr};
    }

    // Gives the node's value for one element. `element` picks the place within ranges and has no
    // effect on constants and single cells, while `offset` moves only references not written as
    // ranges.
    Value evaluate(const Node& node, long long element, Cell offset) {
        switch (node.kind) {
        case Node::Kind::Constant: return node.constant;
        case Node::Kind::Reference: {
            // movedCell has a value here, because read lets through only offsets that pass fits,
            // and a node parsed for one cell is read at offset 0.
            if (!node.range) return valueAt(node.sheet, *movedCell(node, offset));
            const auto& values = valuesOf(node.sheet, node.block);
            return values[node.block.isSingleCell() ? 0 : static_cast<size_t>(element)];
        }
        case Node::Kind::If: {
            const Value test = evaluate(node.children[0], element, offset);
            if (std::holds_alternative<Error>(test)) return test;
            const auto truth = std::holds_alternative<std::string>(test) ? std::nullopt : asNumber(test);
            if (!truth) return Error::Value;
            // Only the chosen branch is evaluated, so an error in the other one does not reach the
            // sum. Without a third argument a false test gives FALSE, which the loop in
            // ArraySums::sum passes over.
            if (*truth != 0) return evaluate(node.children[1], element, offset);
            return node.children.size() == 3 ? evaluate(node.children[2], element, offset) : Value(false);
        }
        case Node::Kind::Negate: {
            const Value operand = evaluate(node.children[0], element, offset);
            if (std::holds_alternative<Error>(operand)) return operand;
            const auto number = asNumber(operand);
            return number ? Value(-*number) : Value(Error::Value);
        }
        case Node::Kind::Binary: {
            const Value left = evaluate(node.children[0], element, offset);
            // The left operand's error is returned before the right one is evaluated, so it wins
            // when both fail.
            if (std::holds_alternative<Error>(left)) return left;
            const Value right = evaluate(node.children[1], element, offset);
            if (std::holds_alternative<Error>(right)) return right;
            const std::string& op = node.op;
            // Comparisons give a boolean and not 1 or 0, and they are settled before the operands
            // are turned into numbers, so texts can be compared too.
            if (op == "=") return compare(left, right) == 0;
            if (op == "<>") return compare(left, right) != 0;
            if (op == "<") return compare(left, right) < 0;
            if (op == ">") return compare(left, right) > 0;
            if (op == "<=") return compare(left, right) <= 0;
            if (op == ">=") return compare(left, right) >= 0;
            const auto x = asNumber(left);
            const auto y = asNumber(right);
            if (!x || !y) return Error::Value;
            if (op == "+") return *x + *y;
            if (op == "-") return *x - *y;
            if (op == "*") return *x * *y;
            // Division is the one operator left at this point.
            if (*y == 0) return Error::DivisionByZero;
            return *x / *y;
        }
        }
        return Error::Value;
    }
};

ArraySums::ArraySums(const Workbook& workbook, Shown shown)
    : impl_(std::make_unique<Impl>(workbook, std::move(shown))) {}

ArraySums::~ArraySums() = default;

// Tells whether the text has the summed form, without evaluating it or touching a budget. What
// read parses into a template is kept for a later sum, which may still answer nothing when its
// budget is too small.
bool ArraySums::sums(std::string_view text, size_t sheet, Cell cell) {
    return impl_->read(text, sheet, cell).has_value();
}

std::optional<std::string> ArraySums::sum(std::string_view text, size_t sheet, Cell cell, long long& budget) {
    const auto reading = impl_->read(text, sheet, cell);
    if (!reading) return std::nullopt;
    const Node& node = *reading->node;
    const auto ranges = [&](size_t s, const Block& block) -> const std::vector<Value>& {
        return impl_->valuesOf(s, block);
    };
    // Evaluates a part of the formula that is the same for all elements, hence element 0. The
    // offset makes it this cell's own value even when the tree is shared with other cells.
    const auto scalar = [&](const Node& key) { return impl_->evaluate(key, 0, reading->offset); };
    std::optional<GroupedSums::Prepared> prepared =
        reading->from && reading->from->grouped ? reading->from->grouped : impl_->grouped.prepare(node, ranges, budget);
    if (prepared) {
        // Only a shared template can keep the preparation; a node parsed for one cell alone is
        // replaced by a later parse.
        if (reading->from) reading->from->grouped = prepared;
        const Value grouped = GroupedSums::sum(*prepared, scalar);
        if (std::holds_alternative<Error>(grouped)) return std::string(errorName(std::get<Error>(grouped)));
        const double total = std::get<double>(grouped);
        return std::isfinite(total) ? shownNumber(total) : "#NUM!";
    }
    const long long elements = reading->elements;
    // Elements are paid for before the work starts: with a budget of 1000, a sum over 600 leaves
    // 400, and a second one of that size gets nothing and leaves the 400 as they are.
    if (elements > budget) return std::nullopt;
    budget -= elements;
    double total = 0;
    for (long long k = 0; k < elements; ++k) {
        const Value value = impl_->evaluate(node, k, reading->offset);
        // The first error met, in element order, becomes the result of the whole sum.
        if (std::holds_alternative<Error>(value)) return std::string(errorName(std::get<Error>(value)));
        // SUM of an array adds its numbers and passes over texts and booleans.
        if (std::holds_alternative<double>(value)) total += std::get<double>(value);
    }
    // A total that overflowed to infinity, or is not a number, cannot be shown as digits and reads
    // as Excel's error for it.
    if (!std::isfinite(total)) return "#NUM!";
    return shownNumber(total);
}

}  // namespace cabledraw::sim::excel::engine
