#pragma once
// The grouping's sums, IF(range1=key1,IF(range2=key2,...,values,0),0) in
// each of many cells that share the ranges and differ in their keys: the
// ranges are read once into a tree of the keys each row carries, and each
// cell's sum is a walk down it, not a pass over the rows.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sim/excel/engine/array_values.h"

namespace cabledraw::sim::excel::engine {

class GroupedSums {
public:
    using RangeValues = std::function<const std::vector<Value>&(size_t sheet, const Block& block)>;
    using ScalarValue = std::function<Value(const Node& node)>;

    GroupedSums();
    ~GroupedSums();

    struct Tree;
    // A node of that shape with its tree read: what is left for each cell
    // is its keys. It points into the node, which must outlive it.
    struct Prepared {
        const Tree* tree = nullptr;
        std::vector<const Node*> keys;
    };

    // `node`, the argument of SUM, with its tree, when it has that shape;
    // nothing otherwise, or when reading its ranges would take more cells
    // than `budget` has left (a tree once read costs nothing more).
    std::optional<Prepared> prepare(const Node& node, const RangeValues& ranges, long long& budget);
    // The sum, with the keys' values as `scalar` gives them.
    static Value sum(const Prepared& prepared, const ScalarValue& scalar);
    // prepare and sum in one.
    std::optional<Value> sum(const Node& node, const RangeValues& ranges, const ScalarValue& scalar,
                             long long& budget);

private:
    std::map<std::string, std::unique_ptr<Tree>> trees_;  // by the ranges read
};

}  // namespace cabledraw::sim::excel::engine
