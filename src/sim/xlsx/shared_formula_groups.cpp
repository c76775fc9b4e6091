#include "sim/xlsx/shared_formula_groups.h"

namespace cabledraw::sim::xlsx {

namespace {

// Whether a cell that `saved` and `now` hold differently, or only one of
// them holds, answers `reached`.
template <typename Reached>
bool anyDiffering(const PackedTexts& saved, const excel::Sheet::CellTexts& now, const Reached& reached) {
    size_t i = 0;
    auto j = now.begin();
    while (i < saved.size() || j != now.end()) {
        if (j == now.end() || (i < saved.size() && saved.cell(i) < j->first)) {
            if (reached(saved.cell(i++))) return true;
        } else if (i == saved.size() || j->first < saved.cell(i)) {
            if (reached((j++)->first)) return true;
        } else {
            if (saved.text(i) != j->second && reached(j->first)) return true;
            ++i, ++j;
        }
    }
    return false;
}

}  // namespace

void SharedFormulaGroups::cell(excel::Cell position, const std::string& group, std::string_view ref) {
    excel::Block reach = excel::Block::of(position);
    if (const auto named = excel::parseBlock(ref)) reach = excel::Block::spanning(reach, *named);
    const auto [at, added] = blocks_.try_emplace(group, reach);
    if (!added) at->second = excel::Block::spanning(at->second, reach);
}

bool SharedFormulaGroups::changedBy(const SavedCells& saved, const excel::Sheet& now) const {
    if (blocks_.empty()) return false;
    const auto reached = [&](excel::Cell cell) {
        for (const auto& [group, block] : blocks_)
            if (block.contains(cell)) return true;
        return false;
    };
    return anyDiffering(saved.cells, now.cells, reached) || anyDiffering(saved.arrays, now.arrays, reached);
}

}  // namespace cabledraw::sim::xlsx
