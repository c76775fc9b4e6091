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

    // The sum of `node`, the argument of SUM, when it has that shape;
    // nothing otherwise, or when reading its ranges would take more cells
    // than `budget` has left (a tree once read costs nothing more).
    std::optional<Value> sum(const Node& node, const RangeValues& ranges, const ScalarValue& scalar,
                             long long& budget);

private:
    struct Tree;
    std::map<std::string, std::unique_ptr<Tree>> trees_;  // by the ranges read
};

}  // namespace cabledraw::sim::excel::engine
