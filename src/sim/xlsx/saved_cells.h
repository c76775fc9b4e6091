#pragma once
// The contents of a sheet as its part holds them, for a save to compare
// the sheet with: the texts of every cell packed into one buffer, a small
// fraction of the sheet's own maps, since the sheet is most of what a
// workbook holds.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sim/excel/sheet.h"

namespace cabledraw::sim::xlsx {

// Texts by cell, in the cells' order; a text the cell before holds too
// (a summary's million formulas) is held once.
class PackedTexts {
public:
    PackedTexts() = default;
    explicit PackedTexts(const excel::Sheet::CellTexts& texts);

    bool operator==(const excel::Sheet::CellTexts& texts) const;
    // The cell's text; nothing when it has none.
    std::optional<std::string_view> find(excel::Cell cell) const;
    std::size_t size() const { return cells_.size(); }
    excel::Cell cell(std::size_t i) const { return cells_[i]; }
    std::string_view text(std::size_t i) const;

private:
    // Where a cell's text lies in texts_: a sheet's part inflates to less
    // than 4 GB, and so do the texts a sheet holds.
    struct Span {
        std::uint32_t start = 0;
        std::uint32_t end = 0;
    };
    std::vector<excel::Cell> cells_;
    std::vector<Span> spans_;
    std::string texts_;
};

struct SavedCells {
    SavedCells() = default;
    explicit SavedCells(const excel::Sheet& sheet)
        : cells(sheet.cells), arrays(sheet.arrays), values(sheet.values), stamp(sheet.contentsStamp()) {}

    // The formula text, of an array formula too; "" for an empty cell.
    std::string_view formula(excel::Cell cell) const;
    // A sheet not changed since is not walked: a journal's cells are
    // most of what a run holds, and a save asks more than once.
    bool sameContents(const excel::Sheet& sheet) const {
        return stamp == sheet.contentsStamp() || (cells == sheet.cells && arrays == sheet.arrays);
    }

    PackedTexts cells;   // as the sheet's
    PackedTexts arrays;
    PackedTexts values;
    std::uint64_t stamp = 0;  // the sheet's contentsStamp() when packed
};

}  // namespace cabledraw::sim::xlsx
