#include "sim/xlsx/saved_cells.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace cabledraw::sim::xlsx {

PackedTexts::PackedTexts(const excel::Sheet::CellTexts& texts) {
    cells_.reserve(texts.size());
    spans_.reserve(texts.size());
    std::string_view last;
    for (const auto& [cell, text] : texts) {
        cells_.push_back(cell);
        if (spans_.empty() || text != last) {
            if (text.size() > std::numeric_limits<std::uint32_t>::max() - texts_.size())
                throw std::length_error("a sheet's texts past 4 GB");
            const auto start = static_cast<std::uint32_t>(texts_.size());
            texts_ += text;
            spans_.push_back({start, static_cast<std::uint32_t>(texts_.size())});
            last = text;
        } else {
            spans_.push_back(spans_.back());
        }
    }
}

std::string_view PackedTexts::text(std::size_t i) const {
    return std::string_view(texts_).substr(spans_[i].start, spans_[i].end - spans_[i].start);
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
