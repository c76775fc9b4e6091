/*
 * Turns nested equality tests over ranges into a tree whose nodes stand for the key values met so
 * far. Preparing a node checks its form, then builds the tree from the ranges or finds it by a
 * signature that leaves the compared keys out. Summing reads the keys for one cell and walks from
 * the root, one level a key, to the total kept at the last node. Trees are kept as first read, so
 * the cells of their ranges must not change while this object is in use.
 */
#include "sim/excel/engine/grouped_sums.h"

#include <array>
#include <cstdio>
#include <span>
#include <functional>
#include <unordered_map>

namespace cabledraw::sim::excel::engine {

namespace {

// What a value is as a key: values Excel's "=" takes as equal have one key,
// an empty cell aside (it equals "", 0 and FALSE alike).
using Key = std::pair<int, std::string>;
// The first part of a key is the kind: 0 number, 1 text, 2 boolean, 3 empty. It keeps the number
// 1, the text "1" and TRUE apart, though the second part is "1" in all three.
const Key kEmptyKey{3, ""};

// The levels are looked up once for each key of each summed cell: a
// million times in a summary.
struct KeyHash {
    size_t operator()(const Key& key) const noexcept {
        return std::hash<std::string>()(key.second) * 31 + static_cast<size_t>(key.first);
    }
};

Key keyOf(const Value& value) {
    if (std::holds_alternative<double>(value)) {
        char buffer[32];
        const double number = std::get<double>(value);
        // 17 significant digits give different doubles different texts. Minus zero compares equal
        // to zero but would print as "-0", so both are written from 0.0.
        std::snprintf(buffer, sizeof buffer, "%.17g", number == 0 ? 0.0 : number);
        return {0, buffer};
    }
    if (std::holds_alternative<std::string>(value)) return {1, foldCase(std::get<std::string>(value))};
    if (std::holds_alternative<bool>(value)) return {2, std::get<bool>(value) ? "1" : "0"};
    return kEmptyKey;
}

// The keys of the rows a key cell's value equals.
std::vector<Key> matchingKeys(const Value& value) {
    const Key key = keyOf(value);
    if (key == kEmptyKey) return {kEmptyKey, {1, ""}, {0, "0"}, {2, "0"}};
    // The reverse of the line above: "", 0 and FALSE each match empty rows too, but not one
    // another. As equality here does not carry over, empty cannot simply share a key with one of
    // them.
    if (key == Key{1, ""} || key == Key{0, "0"} || key == Key{2, "0"}) return {key, kEmptyKey};
    return {key};
}

bool isRange(const Node& node) { return node.kind == Node::Kind::Reference && !node.block.isSingleCell(); }
bool isScalar(const Node& node) {
    return node.kind == Node::Kind::Constant || (node.kind == Node::Kind::Reference && node.block.isSingleCell());
}
bool isZero(const Node& node) {
    return node.kind == Node::Kind::Constant && std::holds_alternative<double>(node.constant) &&
           std::get<double>(node.constant) == 0;
}

// Entry i of `ranges` belongs with entry i of `keys`, the outermost IF first. The pointers lead
// into the node examined.
struct Shape {
    std::vector<const Node*> ranges;  // compared, level by level
    std::vector<const Node*> keys;    // what each is compared with
    const Node* values = nullptr;     // what a row that passes every level adds
};

// Goes down the "then" branches, adding one level for each IF. Each "else" must be the number 0,
// so that a row failing a test adds nothing. On false the shape may be partly filled and is not to
// be used.
bool shapeOf(const Node& node, Shape& shape) {
    if (node.kind != Node::Kind::If || node.children.size() != 3 || !isZero(node.children[2])) return false;
    const Node& test = node.children[0];
    if (test.kind != Node::Kind::Binary || test.op != "=") return false;
    const Node& left = test.children[0];
    const Node& right = test.children[1];
    if (isRange(left) && isScalar(right)) {
        shape.ranges.push_back(&left);
        shape.keys.push_back(&right);
    } else if (isRange(right) && isScalar(left)) {
        shape.ranges.push_back(&right);
        shape.keys.push_back(&left);
    } else {
        return false;
    }
    const Node& then = node.children[1];
    if (then.kind == Node::Kind::If) return shapeOf(then, shape);
    if (!isRange(then) && then.kind != Node::Kind::Constant) return false;
    shape.values = &then;
    return true;
}

// Ranges in their order of nesting, then what is added; a constant 1 ends it as "+1#0". Formulas
// that differ only in their keys thus get one tree.
std::string signatureOf(const Shape& shape) {
    std::string signature;
    for (const Node* range : shape.ranges)
        signature += std::to_string(range->sheet) + "!" + blockAddress(range->block) + ";";
    if (shape.values->kind == Node::Kind::Reference)
        signature += "+" + std::to_string(shape.values->sheet) + "!" + blockAddress(shape.values->block);
    else
        signature += "+" + keyOf(shape.values->constant).second + "#" + std::to_string(keyOf(shape.values->constant).first);
    return signature;
}

}  // namespace

struct GroupedSums::Tree {
    struct Level {
        std::unordered_map<Key, size_t, KeyHash> children;
        std::optional<Error> error;  // of a row whose key at this level is one
        double sum = 0;              // at the last level: what its rows add
        std::optional<Error> valueError;
    };
    // Nodes name their children by index, which still holds when the vector grows and moves them.
    std::vector<Level> levels{1};  // [0] the root

    // Each list is read up to the length of the first, so none may be shorter. Nothing of `shape`
    // or the lists is kept after construction.
    Tree(const Shape& shape, const std::vector<const std::vector<Value>*>& compared, const std::vector<Value>* values) {
        const size_t rows = compared.front()->size();
        for (size_t row = 0; row < rows; ++row) {
            size_t at = 0;
            bool passed = true;
            for (const auto* range : compared) {
                const Value& value = (*range)[row];
                if (std::holds_alternative<Error>(value)) {
                    // The first error in row order stays with the node the row had reached, so it
                    // shows only in sums whose earlier keys lead there. The row goes no deeper.
                    if (!levels[at].error) levels[at].error = std::get<Error>(value);
                    passed = false;
                    break;
                }
                // The size is the index the new node will get; for a key already present nothing
                // is inserted and its old index is used.
                const auto [child, added] = levels[at].children.try_emplace(keyOf(value), levels.size());
                if (added) levels.emplace_back();
                at = child->second;
            }
            if (!passed) continue;
            const Value& value = values ? (*values)[row] : shape.values->constant;
            if (std::holds_alternative<Error>(value)) {
                if (!levels[at].valueError) levels[at].valueError = std::get<Error>(value);
            } else if (std::holds_alternative<double>(value)) {
                // Texts, booleans and empty cells add nothing, as in Excel's SUM over a range.
                levels[at].sum += std::get<double>(value);
            }
        }
    }

    Value sum(std::span<const Value> keys) const {
        // Most keys match one key of the rows: one node is reached at each
        // level, walked without the lists of the general case.
        size_t at = 0;
        bool reachedAny = true;
        for (const Value& key : keys) {
            if (levels[at].error) return *levels[at].error;
            // No row came past this level, so the sum is 0 and this key is not looked at, even if
            // it is an error.
            if (levels[at].children.empty()) {
                reachedAny = false;
                break;
            }
            if (std::holds_alternative<Error>(key)) return key;
            const Key wanted = keyOf(key);
            // These keys can lead to more than one child, so the walk starts again from the root
            // with lists of nodes.
            if (wanted == kEmptyKey || wanted == Key{1, ""} || wanted == Key{0, "0"} || wanted == Key{2, "0"})
                return sumOverMatches(keys);
            const auto child = levels[at].children.find(wanted);
            if (child == levels[at].children.end()) {
                reachedAny = false;
                break;
            }
            at = child->second;
        }
        double total = 0;
        if (reachedAny) {
            if (levels[at].valueError) return *levels[at].valueError;
            total += levels[at].sum;
        }
        return total;
    }

    // The same where a key matches several: an empty cell equals "", 0 and
    // FALSE alike.
    Value sumOverMatches(std::span<const Value> keys) const {
        // All nodes the keys so far lead to. They are distinct, so no row counts twice. With one
        // level and rows empty, 0 and FALSE adding 3, 4 and 5, an empty key gives 12 and the key 0
        // gives 7.
        std::vector<size_t> reached{0};
        for (const Value& key : keys) {
            std::vector<size_t> next;
            for (const size_t at : reached) {
                if (levels[at].error) return *levels[at].error;
                if (levels[at].children.empty()) continue;
                if (std::holds_alternative<Error>(key)) return key;
                for (const Key& wanted : matchingKeys(key))
                    if (const auto child = levels[at].children.find(wanted); child != levels[at].children.end())
                        next.push_back(child->second);
            }
            reached = std::move(next);
        }
        double total = 0;
        for (const size_t at : reached) {
            if (levels[at].valueError) return *levels[at].valueError;
            total += levels[at].sum;
        }
        return total;
    }
};

GroupedSums::GroupedSums() = default;
// Defined here, where Tree is complete, as the map's unique_ptr needs that to delete one.
GroupedSums::~GroupedSums() = default;

std::optional<GroupedSums::Prepared> GroupedSums::prepare(const Node& node, const RangeValues& ranges,
                                                         long long& budget) {
    Shape shape;
    if (!shapeOf(node, shape)) return std::nullopt;
    const std::string signature = signatureOf(shape);
    auto found = trees_.find(signature);
    if (found == trees_.end()) {
        const long long rows = shape.ranges.front()->block.cellCount();
        // The values count as one more range, even when they are a constant: three compared ranges
        // of 117 rows cost 117 * 4 = 468. A refusal leaves the budget untouched.
        if (rows * static_cast<long long>(shape.ranges.size() + 1) > budget) return std::nullopt;
        budget -= rows * static_cast<long long>(shape.ranges.size() + 1);
        std::vector<const std::vector<Value>*> compared;
        // Addresses are kept here, so what `ranges` returned must stay in place through its later
        // calls, until the tree is built.
        for (const Node* range : shape.ranges) compared.push_back(&ranges(range->sheet, range->block));
        const std::vector<Value>* values =
            shape.values->kind == Node::Kind::Reference ? &ranges(shape.values->sheet, shape.values->block) : nullptr;
        found = trees_.emplace(signature, std::make_unique<Tree>(shape, compared, values)).first;
    }
    // The tree belongs to this object and stays put as others are added; the result must not
    // outlive it.
    return Prepared{found->second.get(), std::move(shape.keys)};
}

Value GroupedSums::sum(const Prepared& prepared, const ScalarValue& scalar) {
    // A summary's formulas compare three keys: held here, not allocated for
    // each of its million cells.
    constexpr size_t kHeldKeys = 8;
    if (prepared.keys.size() <= kHeldKeys) {
        std::array<Value, kHeldKeys> keys;
        // Every key is evaluated before the walk, even one it will not reach; an error is passed
        // on as a value and counts only if its level is reached.
        for (size_t i = 0; i < prepared.keys.size(); ++i) keys[i] = scalar(*prepared.keys[i]);
        return prepared.tree->sum(std::span<const Value>(keys.data(), prepared.keys.size()));
    }
    std::vector<Value> keys;
    keys.reserve(prepared.keys.size());
    for (const Node* key : prepared.keys) keys.push_back(scalar(*key));
    return prepared.tree->sum(keys);
}

std::optional<Value> GroupedSums::sum(const Node& node, const RangeValues& ranges, const ScalarValue& scalar,
                                      long long& budget) {
    const auto prepared = prepare(node, ranges, budget);
    if (!prepared) return std::nullopt;
    return sum(*prepared, scalar);
}

}  // namespace cabledraw::sim::excel::engine
