#pragma once
// Where a worksheet part's shared formulas lie. A change to a cell of a
// group gives each of the group's cells its own formula (see CellWriter),
// which a save parsing only some of the part's rows cannot do: such a
// change is told apart here, so that the part is written whole.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "sim/excel/cell_address.h"

namespace cabledraw::sim::xlsx {

class SharedFormulaGroups {
public:
    // A cell of the group `group`; `ref`, the block its first cell names,
    // is "" for the others.
    void cell(excel::Cell position, const std::string& group, std::string_view ref);
    // Whether one of the cells whose contents changed (CellChanges) lies
    // within a group's block: the one spanning its cells and the block its
    // first cell names.
    bool changedBy(const std::vector<excel::Cell>& changed) const;

private:
    std::map<std::string, excel::Block, std::less<>> blocks_;
};

}  // namespace cabledraw::sim::xlsx
