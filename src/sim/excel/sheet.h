#pragma once
// One worksheet of the simulated workbook: contents, sizes, merges and the
// selection it keeps while another sheet is active. Contents are kept by
// cell in ordered maps, so block operations touch only the cells they hold.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sim/excel/cell_address.h"
#include "sim/excel/document_properties.h"
#include "sim/excel/merged_blocks.h"
#include "sim/excel/shared_sizes.h"
#include "sim/kept_entry.h"
#include "sim/sheet_font.h"

namespace cabledraw::sim::excel {

inline constexpr double kMaxColumnWidth = 255;
inline constexpr double kMaxRowHeight = 409;

class Sheet {
public:
    using CellTexts = std::map<Cell, std::string>;

    std::string name;
    double defaultColumnWidth = 8.43;
    double defaultRowHeight = 15;
    std::map<int, double> columnWidths;
    SharedSizes rowHeights;
    // Once read, changed only through the methods below, which stamp each
    // change (contentsStamp()).
    CellTexts cells;   // formula texts of ordinary cells
    CellTexts arrays;  // one-cell array formulas, text as set
    CellTexts values;  // what formula cells show, when known
    // What formula cells the formula engine could not work out show (an
    // error value); no file or state is told it, so that an application
    // that can calculate them does.
    CellTexts refusedValues;
    // Blocks whose contents changed since the workbook was last calculated.
    std::vector<Block> changedBlocks;
    MergedBlocks merged;
    Block selection;
    Cell activeCell;
    std::shared_ptr<const KeptEntry> unknownKeys;  // null: none

    // The formula text, of an array formula too; "" for an empty cell.
    std::string formula(Cell cell) const { return std::string(formulaText(cell)); }
    // The same, held by the sheet: valid until the cell changes.
    std::string_view formulaText(Cell cell) const;
    bool holdsArray(Cell cell) const { return arrays.contains(cell); }
    // What the cell shows: its known value, else the engine's error value,
    // else its formula text.
    std::string shownText(Cell cell) const;
    // What each cell of one row of the block shows, as shownText() says,
    // left to right: the row found once in each map, not each cell.
    std::vector<std::string> shownRow(int row, int left, int right) const;

    // Another than any other sheet's, and than this one's before each
    // change of its cells or arrays: a sheet with the stamp it had holds
    // the same formulas, with no need to compare them.
    std::uint64_t contentsStamp() const { return contentsStamp_; }

    // "" empties the cell. Drops any array formula and known value there.
    void setFormula(Cell cell, std::string text);
    void setArrayFormula(Cell cell, std::string text);
    // Removes the contents of every cell of the block; sizes and merges stay.
    void clearContents(const Block& block);

    double columnWidth(int col) const;
    double rowHeight(int row) const;
    // The heights of the rows from top to bottom, the heights set walked
    // once, not looked up for each row.
    std::vector<double> rowHeightsOf(int top, int bottom) const;
    // The one width of all the block's columns; nothing when they differ.
    std::optional<double> commonColumnWidth(const Block& block) const;
    std::optional<double> commonRowHeight(const Block& block) const;
    void setColumnWidth(const Block& block, double width);
    void setRowHeight(const Block& block, double height);
    double totalColumnWidth(const Block& block) const;  // Excel width units
    double totalRowHeight(const Block& block) const;    // points

    // Makes the block one merged cell, united with every merged block it
    // overlaps; only the first non-empty content stays, in the top-left cell.
    void merge(const Block& block);
    // Whether merge(block) would drop a content: more than one non-empty
    // cell in what it would make one cell.
    bool mergeDropsContents(const Block& block) const;
    // The merged block holding the cell, if any.
    std::optional<Block> mergeAreaOf(Cell cell) const;
    // Merged blocks overlapping the block, cut to it.
    std::vector<Block> mergedWithin(const Block& block) const;
    // The smallest block holding every cell with contents and every merged
    // block; A1 for a sheet with nothing on it, as Excel's UsedRange.
    Block usedBlock() const;

private:
    static std::uint64_t nextStamp();

    std::uint64_t contentsStamp_ = nextStamp();
};

class FormulaEngine;

struct Workbook {
    std::string name;
    std::vector<std::shared_ptr<Sheet>> sheets;  // never empty
    size_t active = 0;
    SheetFont defaultFont;  // from a workbook file; excel.json names none
    DocumentProperties customProperties;
    std::shared_ptr<const KeptEntry> unknownKeys;  // null: none
    // Works out what formula cells show; none: they show what is known.
    std::shared_ptr<FormulaEngine> engine;
    // Every formula cell's value was worked out or known at the last
    // calculation, and no block has changed since that the sheets list.
    bool calculated = false;

    // The sheet of that name, compared without regard to case as Excel does.
    std::shared_ptr<Sheet> find(std::string_view sheetName) const;
    const std::shared_ptr<Sheet>& activeSheet() const { return sheets[active]; }
    void activate(const Sheet& sheet);
};

}  // namespace cabledraw::sim::excel
