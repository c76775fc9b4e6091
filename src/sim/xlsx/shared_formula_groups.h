#pragma once
// Where a worksheet part's shared formulas lie. A change to a cell of a
// group gives each of the group's cells its own formula (see CellWriter),
// which a save parsing only some of the part's rows cannot do: such a
// change is told apart here, so that the part is written whole.

#include <map>
#include <string>
#include <string_view>

#include "sim/excel/cell_address.h"
#include "sim/excel/sheet.h"
#include "sim/xlsx/saved_cells.h"

namespace cabledraw::sim::xlsx {

class SharedFormulaGroups {
public:
    // A cell of the group `group`; `ref`, the block its first cell names,
    // is "" for the others.
    void cell(excel::Cell position, const std::string& group, std::string_view ref);
    // Whether a cell whose formula text differs between `saved` and `now`
    // lies within a group's block: the one spanning its cells and the block
    // its first cell names.
    bool changedBy(const SavedCells& saved, const excel::Sheet& now) const;

private:
    std::map<std::string, excel::Block, std::less<>> blocks_;
};

}  // namespace cabledraw::sim::xlsx
