#include "sim/xlsx/shared_formula_groups.h"

namespace cabledraw::sim::xlsx {

void SharedFormulaGroups::cell(excel::Cell position, const std::string& group, std::string_view ref) {
    excel::Block reach = excel::Block::of(position);
    if (const auto named = excel::parseBlock(ref)) reach = excel::Block::spanning(reach, *named);
    const auto [at, added] = blocks_.try_emplace(group, reach);
    if (!added) at->second = excel::Block::spanning(at->second, reach);
}

bool SharedFormulaGroups::changedBy(const std::vector<excel::Cell>& changed) const {
    if (blocks_.empty()) return false;
    for (const excel::Cell cell : changed)
        for (const auto& [group, block] : blocks_)
            if (block.contains(cell)) return true;
    return false;
}

}  // namespace cabledraw::sim::xlsx
