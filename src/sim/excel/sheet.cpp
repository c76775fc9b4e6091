#include "sim/excel/sheet.h"

#include <algorithm>
#include <atomic>
#include <iterator>
#include <optional>

#include "sim/text_case.h"

namespace cabledraw::sim::excel {

namespace {

// Visits the entries inside the block in row-major order, skipping the
// parts of each row outside it. `visit` returns the iterator to go on from.
template <class Map, class Visit>
void visitBlock(Map& texts, const Block& block, Visit visit) {
    auto it = texts.lower_bound({block.top, block.left});
    while (it != texts.end() && it->first.row <= block.bottom) {
        const Cell cell = it->first;
        if (cell.col < block.left)
            it = texts.lower_bound({cell.row, block.left});
        else if (cell.col > block.right)
            it = texts.lower_bound({cell.row + 1, block.left});
        else
            it = visit(it);
    }
}

void eraseBlock(Sheet::CellTexts& texts, const Block& block) {
    visitBlock(texts, block, [&](auto it) { return texts.erase(it); });
}

std::optional<Cell> firstIn(const Sheet::CellTexts& texts, const Block& block) {
    std::optional<Cell> first;
    visitBlock(texts, block, [&](auto it) {
        first = it->first;
        return texts.end();
    });
    return first;
}

std::optional<double> commonSize(const std::map<int, double>& sizes, int first, int last, double fallback) {
    std::optional<double> common;
    long long listed = 0;
    for (auto it = sizes.lower_bound(first); it != sizes.end() && it->first <= last; ++it, ++listed) {
        if (common && *common != it->second) return std::nullopt;
        common = it->second;
    }
    if (listed < last - first + 1) {
        if (common && *common != fallback) return std::nullopt;
        common = fallback;
    }
    return common;
}

double totalSize(const std::map<int, double>& sizes, int first, int last, double fallback) {
    double total = 0;
    long long listed = 0;
    for (auto it = sizes.lower_bound(first); it != sizes.end() && it->first <= last; ++it, ++listed)
        total += it->second;
    return total + fallback * static_cast<double>(last - first + 1 - listed);
}

// Sizing every row or column is sizing the sheet: the default changes.
void setSizes(std::map<int, double>& sizes, double& fallback, int first, int last, int limit, double size) {
    if (first == 1 && last == limit) {
        sizes.clear();
        fallback = size;
        return;
    }
    for (int i = first; i <= last; ++i) sizes[i] = size;
}

}  // namespace

std::string_view Sheet::formulaText(Cell cell) const {
    if (auto it = cells.find(cell); it != cells.end()) return it->second;
    if (auto it = arrays.find(cell); it != arrays.end()) return it->second;
    return {};
}

std::string Sheet::shownText(Cell cell) const {
    if (auto it = values.find(cell); it != values.end()) return it->second;
    if (auto it = refusedValues.find(cell); it != refusedValues.end()) return it->second;
    return formula(cell);
}

std::vector<std::string> Sheet::shownRow(int row, int left, int right) const {
    // In the order shownText() takes them: a known value, the engine's
    // error value, the formula, the array formula.
    const CellTexts* const maps[] = {&values, &refusedValues, &cells, &arrays};
    CellTexts::const_iterator at[std::size(maps)];
    for (std::size_t i = 0; i < std::size(maps); ++i) at[i] = maps[i]->lower_bound({row, left});
    std::vector<std::string> shown;
    shown.reserve(static_cast<std::size_t>(std::max(0, right - left + 1)));
    for (int col = left; col <= right; ++col) {
        const std::string* text = nullptr;
        for (std::size_t i = 0; i < std::size(maps); ++i) {
            while (at[i] != maps[i]->end() && at[i]->first < Cell{row, col}) ++at[i];
            if (!text && at[i] != maps[i]->end() && at[i]->first == Cell{row, col}) text = &at[i]->second;
        }
        shown.push_back(text ? *text : std::string());
    }
    return shown;
}

std::uint64_t Sheet::nextStamp() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

void Sheet::setFormula(Cell cell, std::string text) {
    contentsStamp_ = nextStamp();
    arrays.erase(cell);
    values.erase(cell);
    refusedValues.erase(cell);
    changedBlocks.push_back(Block::of(cell));
    if (text.empty())
        cells.erase(cell);
    else
        cells[cell] = std::move(text);
}

void Sheet::setArrayFormula(Cell cell, std::string text) {
    contentsStamp_ = nextStamp();
    cells.erase(cell);
    values.erase(cell);
    refusedValues.erase(cell);
    changedBlocks.push_back(Block::of(cell));
    if (text.empty())
        arrays.erase(cell);
    else
        arrays[cell] = std::move(text);
}

void Sheet::clearContents(const Block& block) {
    contentsStamp_ = nextStamp();
    eraseBlock(cells, block);
    eraseBlock(arrays, block);
    eraseBlock(values, block);
    eraseBlock(refusedValues, block);
    changedBlocks.push_back(block);
}

double Sheet::columnWidth(int col) const {
    auto it = columnWidths.find(col);
    return it == columnWidths.end() ? defaultColumnWidth : it->second;
}

double Sheet::rowHeight(int row) const {
    auto it = rowHeights.find(row);
    return it == rowHeights.end() ? defaultRowHeight : it->second;
}

std::vector<double> Sheet::rowHeightsOf(int top, int bottom) const {
    std::vector<double> heights;
    heights.reserve(static_cast<std::size_t>(std::max(0, bottom - top + 1)));
    auto set = rowHeights.lower_bound(top);
    for (int row = top; row <= bottom; ++row) {
        const bool given = set != rowHeights.end() && set->first == row;
        heights.push_back(given ? set->second : defaultRowHeight);
        if (given) ++set;
    }
    return heights;
}

std::optional<double> Sheet::commonColumnWidth(const Block& block) const {
    return commonSize(columnWidths, block.left, block.right, defaultColumnWidth);
}

std::optional<double> Sheet::commonRowHeight(const Block& block) const {
    return commonSize(rowHeights.all(), block.top, block.bottom, defaultRowHeight);
}

void Sheet::setColumnWidth(const Block& block, double width) {
    setSizes(columnWidths, defaultColumnWidth, block.left, block.right, kSheetColumns, width);
}

void Sheet::setRowHeight(const Block& block, double height) {
    setSizes(rowHeights.edit(), defaultRowHeight, block.top, block.bottom, kSheetRows, height);
}

double Sheet::totalColumnWidth(const Block& block) const {
    return totalSize(columnWidths, block.left, block.right, defaultColumnWidth);
}

double Sheet::totalRowHeight(const Block& block) const {
    return totalSize(rowHeights.all(), block.top, block.bottom, defaultRowHeight);
}

void Sheet::merge(const Block& block) {
    Block area = block;
    for (auto overlapping = merged.overlapping(area); !overlapping.empty(); overlapping = merged.overlapping(area)) {
        for (const Block& other : overlapping) {
            area = Block::spanning(area, other);
            merged.remove(other);
        }
    }
    if (area.isSingleCell()) return;

    const auto firstCell = firstIn(cells, area);
    const auto firstArray = firstIn(arrays, area);
    std::optional<Cell> kept = firstCell;
    if (firstArray && (!kept || *firstArray < *kept)) kept = firstArray;
    if (kept) {
        const bool isArray = kept == firstArray;
        std::string text = formula(*kept);
        auto value = values.find(*kept);
        std::optional<std::string> shown;
        if (value != values.end()) shown = value->second;
        clearContents(area);
        if (isArray)
            setArrayFormula(area.topLeft(), std::move(text));
        else
            setFormula(area.topLeft(), std::move(text));
        if (shown) values[area.topLeft()] = *shown;
    }
    merged.add(area);
}

bool Sheet::mergeDropsContents(const Block& block) const {
    Block area = block;
    for (bool grew = true; grew;) {
        grew = false;
        for (const Block& other : merged.overlapping(area))
            if (!area.contains(other)) {
                area = Block::spanning(area, other);
                grew = true;
            }
    }
    int held = 0;
    for (const CellTexts* texts : {&cells, &arrays})
        visitBlock(*texts, area, [&](auto it) { return ++held > 1 ? texts->end() : std::next(it); });
    return held > 1;
}

std::optional<Block> Sheet::mergeAreaOf(Cell cell) const {
    const auto found = merged.overlapping(Block::of(cell));
    if (found.empty()) return std::nullopt;
    return found.front();
}

std::vector<Block> Sheet::mergedWithin(const Block& block) const {
    std::vector<Block> within;
    for (const Block& other : merged.overlapping(block)) {
        within.push_back({std::max(other.top, block.top), std::max(other.left, block.left),
                          std::min(other.bottom, block.bottom), std::min(other.right, block.right)});
    }
    return within;
}

std::shared_ptr<Sheet> Workbook::find(std::string_view sheetName) const {
    const std::string wanted = foldCase(sheetName);
    for (const auto& sheet : sheets)
        if (foldCase(sheet->name) == wanted) return sheet;
    return nullptr;
}

void Workbook::activate(const Sheet& sheet) {
    for (size_t i = 0; i < sheets.size(); ++i)
        if (sheets[i].get() == &sheet) active = i;
}

Block Sheet::usedBlock() const {
    std::optional<Block> used;
    auto take = [&](const Block& block) { used = used ? Block::spanning(*used, block) : block; };
    for (const CellTexts* texts : {&cells, &arrays})
        for (const auto& [cell, text] : *texts)
            if (!text.empty()) take(Block::of(cell));
    for (const Block& block : merged.all()) take(block);
    return used.value_or(Block::of({1, 1}));
}

}  // namespace cabledraw::sim::excel
