#include "sim/xlsx/saved_cells.h"

#include <algorithm>

namespace cabledraw::sim::xlsx {

PackedTexts::PackedTexts(const excel::Sheet::CellTexts& texts) {
    cells_.reserve(texts.size());
    starts_.reserve(texts.size());
    ends_.reserve(texts.size());
    std::string_view last;
    for (const auto& [cell, text] : texts) {
        cells_.push_back(cell);
        if (ends_.empty() || text != last) {
            starts_.push_back(texts_.size());
            texts_ += text;
            ends_.push_back(texts_.size());
            last = text;
        } else {
            starts_.push_back(starts_.back());
            ends_.push_back(ends_.back());
        }
    }
}

std::string_view PackedTexts::text(std::size_t i) const {
    return std::string_view(texts_).substr(starts_[i], ends_[i] - starts_[i]);
}

bool PackedTexts::operator==(const excel::Sheet::CellTexts& texts) const {
    if (texts.size() != cells_.size()) return false;
    std::size_t i = 0;
    for (const auto& [cell, text] : texts) {
        if (cell != cells_[i] || text != this->text(i)) return false;
        ++i;
    }
    return true;
}

std::optional<std::string_view> PackedTexts::find(excel::Cell cell) const {
    const auto it = std::lower_bound(cells_.begin(), cells_.end(), cell);
    if (it == cells_.end() || *it != cell) return std::nullopt;
    return text(static_cast<std::size_t>(it - cells_.begin()));
}

std::string_view SavedCells::formula(excel::Cell cell) const {
    if (const auto text = cells.find(cell)) return *text;
    return arrays.find(cell).value_or(std::string_view{});
}

}  // namespace cabledraw::sim::xlsx
