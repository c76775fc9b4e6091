#include "sim/xlsx/cell_writer.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <iterator>
#include <set>

#include "sim/excel/formula_references.h"
#include "sim/package/xml_part.h"
#include "sim/xlsx/cell_positions.h"
#include "sim/xlsx/cell_values.h"

namespace cabledraw::sim::xlsx {

namespace {

using excel::Cell;
using package::childNamed;
using package::localName;

void removeChildren(pugi::xml_node node) {
    while (pugi::xml_node child = node.first_child()) node.remove_child(child);
    // A text alone in the element is held as its value.
    if (*node.value()) node.text().set("");
}

// The cells whose formula text, or whether it is an array formula, differ,
// in order; `bytes` the size of the texts they hold now.
std::vector<Cell> changedCells(const SavedCells& saved, const excel::Sheet& now, size_t& bytes) {
    const auto compare = [&](const PackedTexts& a, const excel::Sheet::CellTexts& b) {
        std::vector<Cell> changed;
        size_t i = 0;
        auto j = b.begin();
        while (i < a.size() || j != b.end()) {
            if (j == b.end() || (i < a.size() && a.cell(i) < j->first)) {
                changed.push_back(a.cell(i++));
            } else if (i == a.size() || j->first < a.cell(i)) {
                bytes += j->second.size();
                changed.push_back((j++)->first);
            } else {
                if (a.text(i) != j->second) {
                    bytes += j->second.size();
                    changed.push_back(j->first);
                }
                ++i, ++j;
            }
        }
        return changed;
    };
    const std::vector<Cell> cells = compare(saved.cells, now.cells);
    const std::vector<Cell> arrays = compare(saved.arrays, now.arrays);
    std::vector<Cell> changed;
    changed.reserve(cells.size() + arrays.size());
    std::set_union(cells.begin(), cells.end(), arrays.begin(), arrays.end(), std::back_inserter(changed));
    return changed;
}

// The element's start tag as a document's save writes it: that of a copy
// without children, whose "/>" becomes ">".
void printStartTag(pugi::xml_node element, std::string& bytes) {
    pugi::xml_document scratch;
    pugi::xml_node copy = scratch.append_child(element.name());
    for (const pugi::xml_attribute attribute : element.attributes()) copy.append_copy(attribute);
    package::appendXmlNode(bytes, copy);
    bytes.resize(bytes.size() - 2);
    bytes += '>';
}

void printEndTag(pugi::xml_node element, std::string& bytes) {
    bytes += "</";
    bytes += element.name();
    bytes += '>';
}

bool needsPreserve(std::string_view text) {
    return !text.empty() && (text.front() == ' ' || text.back() == ' ' || text.find_first_of("\n\t") != text.npos);
}

// A formula's value as the file stores results: a number bare, a text as
// "str", TRUE and FALSE as "b", an error as "e"; none when it is not known,
// so that the application reading the file calculates it.
struct StoredValue {
    const char* type = nullptr;  // none: a number
    std::string text;
};

StoredValue storedValue(const std::string& shown) {
    if (shownNumber(shown)) return {nullptr, shown};
    if (shown == "TRUE" || shown == "FALSE") return {"b", shown == "TRUE" ? "1" : "0"};
    if (isErrorValue(shown)) return {"e", shown};
    return {"str", encodeEscapes(shown)};
}

}  // namespace

CellWriter::Tags::Tags(const OrderedElements& elements) {
    const auto start = [&](std::string_view name, std::string_view rest) {
        return "<" + elements.qualified(name) + std::string(rest);
    };
    const auto end = [&](std::string_view name) { return "</" + elements.qualified(name) + ">"; };
    cellStart = start("c", " r=\"");
    cellEnd = end("c");
    formulaStart = start("f", ">");
    arrayFormulaStart = start("f", " t=\"array\" ref=\"");
    formulaEnd = end("f");
    valueStart = start("v", ">");
    preservedValueStart = start("v", " xml:space=\"preserve\">");
    valueEnd = end("v");
    inlineStart = start("is", ">") + start("t", ">");
    preservedInlineStart = start("is", ">") + start("t", " xml:space=\"preserve\">");
    inlineEnd = end("t") + end("is");
}

CellWriter::CellWriter(const OrderedElements& elements)
    : elements_(elements),
      sheetData_(elements.child("sheetData")),
      tags_(elements) {
    int previousRow = 0;
    for (pugi::xml_node row : sheetData_.children()) {
        if (localName(row) != "row") continue;
        const int number = rowNumberOf(row, previousRow, "worksheet");
        previousRow = number;
        if (!row.attribute("r")) row.append_attribute("r") = number;
        rows_[number].node = row;
        int previousColumn = 0;
        for (pugi::xml_node cell : row.children()) {
            if (localName(cell) != "c") continue;
            const Cell position = cellPositionOf(cell, number, previousColumn, "worksheet");
            previousColumn = position.col;
            if (!cell.attribute("r")) cell.append_attribute("r") = excel::cellAddress(position).c_str();
            const pugi::xml_node f = childNamed(cell, "f");
            if (std::string_view(f.attribute("t").value()) == "shared") {
                const std::string group = f.attribute("si").value();
                sharedGroupOf_[position] = group;
                sharedGroups_.emplace(group, SharedCell{cell, position});
            }
        }
    }
}

pugi::xml_node CellWriter::row(int number) {
    if (auto it = rows_.find(number); it != rows_.end()) return it->second.node;
    const auto next = rows_.upper_bound(number);
    pugi::xml_node row = next == rows_.end()
                             ? sheetData_.append_child(elements_.qualified("row").c_str())
                             : sheetData_.insert_child_before(elements_.qualified("row").c_str(), next->second.node);
    row.append_attribute("r") = number;
    rows_[number].node = row;
    return row;
}

pugi::xml_node CellWriter::cell(Cell position) {
    pugi::xml_node parent = row(position.row);
    auto& cells = rows_.at(position.row).cells;
    if (!cells) {
        cells.emplace();
        int previousColumn = 0;
        for (pugi::xml_node cell : parent.children()) {
            if (localName(cell) != "c") continue;
            previousColumn = cellPositionOf(cell, position.row, previousColumn, "worksheet").col;
            cells->emplace_hint(cells->end(), previousColumn, cell);
        }
    }
    const auto next = cells->lower_bound(position.col);
    if (next != cells->end() && next->first == position.col) return next->second;
    const std::string name = elements_.qualified("c");
    pugi::xml_node added = next == cells->end() ? parent.append_child(name.c_str())
                                                : parent.insert_child_before(name.c_str(), next->second);
    added.append_attribute("r") = excel::cellAddress(position).c_str();
    cells->emplace_hint(next, position.col, added);
    return added;
}

// The formula cells whose value is not the one saved, their formulas being:
// cells holding a formula when saved and a value before or now. Those are
// found among the saved formulas or among the values, whichever are fewer:
// a journal holds many cells and few formulas, a summary many formulas
// that were not saved.
std::vector<Cell> revaluedCells(const SavedCells& saved, const excel::Sheet& now) {
    std::vector<Cell> revalued;
    const auto check = [&](Cell position, std::string_view formula) {
        if (formula.size() < 2 || formula.front() != '=' || now.formulaText(position) != formula) return;
        const auto before = saved.values.find(position);
        const auto after = now.values.find(position);
        if (!before && after == now.values.end()) return;
        if (!(before && after != now.values.end() && *before == after->second)) revalued.push_back(position);
    };
    if (saved.cells.size() + saved.arrays.size() < saved.values.size() + now.values.size()) {
        for (size_t i = 0; i < saved.cells.size(); ++i) check(saved.cells.cell(i), saved.cells.text(i));
        for (size_t i = 0; i < saved.arrays.size(); ++i)
            if (!saved.cells.find(saved.arrays.cell(i))) check(saved.arrays.cell(i), saved.arrays.text(i));
    } else {
        for (size_t i = 0; i < saved.values.size(); ++i) check(saved.values.cell(i), saved.formula(saved.values.cell(i)));
        for (const auto& [position, value] : now.values) check(position, saved.formula(position));
    }
    std::sort(revalued.begin(), revalued.end());
    revalued.erase(std::unique(revalued.begin(), revalued.end()), revalued.end());
    return revalued;
}

// The sheet's cells read in the order they are written, each of its maps
// walked once rather than searched for every cell of a million.
class CellWriter::InOrder {
public:
    explicit InOrder(const excel::Sheet& sheet)
        : cells_(sheet.cells.begin()), arrays_(sheet.arrays.begin()), values_(sheet.values.begin()), sheet_(sheet) {}

    // The same from the cell `from` on.
    InOrder(const excel::Sheet& sheet, Cell from)
        : cells_(sheet.cells.lower_bound(from)), arrays_(sheet.arrays.lower_bound(from)),
          values_(sheet.values.lower_bound(from)), sheet_(sheet) {}

    // The cell at `position`, asked for after every cell before it.
    // The first cell after `position` with a formula text (an empty one
    // too); nothing when there is none.
    std::optional<Cell> after(Cell position) {
        while (cells_ != sheet_.cells.end() && cells_->first <= position) ++cells_;
        while (arrays_ != sheet_.arrays.end() && arrays_->first <= position) ++arrays_;
        const bool cell = cells_ != sheet_.cells.end();
        const bool array = arrays_ != sheet_.arrays.end();
        if (!cell && !array) return std::nullopt;
        if (!cell) return arrays_->first;
        if (!array) return cells_->first;
        return std::min(cells_->first, arrays_->first);
    }

    Held at(Cell position) {
        const std::string* plain = next(cells_, sheet_.cells, position);
        const std::string* array = next(arrays_, sheet_.arrays, position);
        const std::string* value = next(values_, sheet_.values, position);
        return {plain ? std::string_view(*plain) : array ? std::string_view(*array) : std::string_view(), array != nullptr,
                value};
    }

private:
    using Iterator = excel::Sheet::CellTexts::const_iterator;
    static const std::string* next(Iterator& it, const excel::Sheet::CellTexts& texts, Cell position) {
        while (it != texts.end() && it->first < position) ++it;
        return it != texts.end() && it->first == position ? &it->second : nullptr;
    }

    Iterator cells_, arrays_, values_;
    const excel::Sheet& sheet_;
};

CellChanges::CellChanges(const SavedCells& saved, const excel::Sheet& now)
    : contents(changedCells(saved, now, contentBytes)), values(revaluedCells(saved, now)) {}

std::set<int> CellChanges::rows() const {
    std::set<int> rows;
    for (const Cell position : contents) rows.insert(rows.end(), position.row);
    for (const Cell position : values) rows.insert(position.row);
    return rows;
}

CellWriter::Written CellWriter::write(const CellChanges& changes, const SavedCells& saved, const excel::Sheet& now) {
    InOrder revalued(now);
    for (const Cell position : changes.values) writeValue(cell(position), revalued.at(position).value);
    now_ = &now;
    const std::vector<Cell>& changed = changes.contents;
    if (changed.empty()) return {};
    Written written{true, false};
    const auto isFormula = [](std::string_view text) { return text.size() > 1 && text.front() == '='; };
    expandSharedGroups(changed, saved);
    markRewrittenRows(changed);
    InOrder held(now);
    for (const Cell position : changed) {
        if (inAddedRow(position)) {
            // Written with its row, from the sheet: here only whether it
            // holds a formula, or held one, counts.
            written.formulas =
                written.formulas || isFormula(saved.formula(position)) || isFormula(held.at(position).text);
            continue;
        }
        const Held cellNow = held.at(position);
        written.formulas = written.formulas || isFormula(saved.formula(position)) || isFormula(cellNow.text);
        if (!writeContents(cell(position), position, cellNow)) rows_.at(position.row).cells->erase(position.col);
    }
    // About what the added rows' cells take in the part, so that it is
    // made without being copied as it grows.
    if (anyAdded_) addedBytes_ = changes.contentBytes + 64 * changed.size();
    updateDimension(now);
    return written;
}

// A row the part holds whose every cell changes, and carries nothing but
// its address and type (no style), comes out of writeContents as though
// each cell were new: a summary written again over the one before is
// written as added rows are.
void CellWriter::markRewrittenRows(const std::vector<Cell>& changed) {
    if (!sharedGroups_.empty()) return;
    for (size_t first = 0; first < changed.size();) {
        const int number = changed[first].row;
        size_t end = first;
        while (end < changed.size() && changed[end].row == number) ++end;
        if (auto it = rows_.find(number); it != rows_.end() && !it->second.added) {
            bool rewritten = !*it->second.node.value();
            size_t at = first;
            int previousColumn = 0;
            for (pugi::xml_node cell = it->second.node.first_child(); rewritten && cell; cell = cell.next_sibling()) {
                rewritten = cell.type() == pugi::node_element && localName(cell) == "c";
                for (pugi::xml_attribute attribute = cell.first_attribute(); rewritten && attribute;
                     attribute = attribute.next_attribute())
                    rewritten = std::string_view(attribute.name()) == "r" || std::string_view(attribute.name()) == "t";
                if (!rewritten) break;
                const int column = cellPositionOf(cell, number, previousColumn, "worksheet").col;
                while (at < end && changed[at].col < column) ++at;
                rewritten = column > previousColumn && at < end && changed[at].col == column;
                previousColumn = column;
            }
            if (rewritten) {
                it->second.added = true;
                anyAdded_ = true;
            }
        }
        first = end;
    }
}

bool CellWriter::inAddedRow(Cell position) {
    // A summary's rows are thousands of cells long.
    if (position.row == lastRow_) return lastRowAdded_;
    lastRow_ = position.row;
    if (auto it = rows_.find(position.row); it != rows_.end()) return lastRowAdded_ = it->second.added;
    row(position.row);
    rows_.at(position.row).added = true;
    anyAdded_ = true;
    return lastRowAdded_ = true;
}

std::string CellWriter::partBytes(const pugi::xml_document& document, size_t expectedBytes) {
    if (!anyAdded_) return package::xmlPartBytes(document, expectedBytes);
    std::string bytes;
    bytes.reserve(expectedBytes + addedBytes_);
    const pugi::xml_node root = elements_.root();
    for (const pugi::xml_node node : document.children()) {
        if (node != root) {
            package::appendXmlNode(bytes, node);
            continue;
        }
        printStartTag(root, bytes);
        for (const pugi::xml_node child : root.children()) {
            if (child != sheetData_) {
                package::appendXmlNode(bytes, child);
                continue;
            }
            printStartTag(sheetData_, bytes);
            for (const pugi::xml_node row : sheetData_.children()) appendRow(bytes, row);
            printEndTag(sheetData_, bytes);
        }
        printEndTag(root, bytes);
    }
    return bytes;
}

void CellWriter::appendRow(std::string& bytes, const pugi::xml_node& row) {
    const int number = row.attribute("r").as_int();
    const auto it = localName(row) == "row" ? rows_.find(number) : rows_.end();
    if (it != rows_.end() && it->second.added && it->second.node == row)
        writeAddedRow(it->second, number, bytes);
    else
        package::appendXmlNode(bytes, row);
}

// The row's cells as write() would have built them into the document,
// written out as text with the row.
void CellWriter::writeAddedRow(const Row& row, int number, std::string& bytes) {
    printStartTag(row.node, bytes);
    const size_t empty = bytes.size();
    const Cell start{number, INT_MIN};
    InOrder held(*now_, start);
    for (std::optional<Cell> position = held.after(start); position && position->row == number;
         position = held.after(*position))
        appendCell(bytes, *position, held.at(*position));
    if (bytes.size() == empty) {
        bytes.back() = '/';
        bytes += '>';
    } else {
        printEndTag(row.node, bytes);
    }
}

// What writeContents makes of a new cell, as the document's save would
// write it; nothing for an empty one, which it removes.
void CellWriter::appendCell(std::string& bytes, Cell position, const Held& held) {
    const std::string_view text = held.text;
    const bool formula = text.size() > 1 && text.front() == '=';
    const Entered entered = formula ? Entered{EnteredKind::Formula, {}} : enteredValue(text);
    if (entered.kind == EnteredKind::Empty) return;
    char addressBuffer[16];
    const std::string letters = excel::columnLetters(position.col);
    char* addressEnd = std::copy(letters.begin(), letters.end(), addressBuffer);
    addressEnd = std::to_chars(addressEnd, addressBuffer + sizeof addressBuffer, position.row).ptr;
    const std::string_view address(addressBuffer, static_cast<size_t>(addressEnd - addressBuffer));
    const auto value = [&](std::string_view stored, bool preserve) {
        bytes += preserve ? tags_.preservedValueStart : tags_.valueStart;
        package::appendXmlText(bytes, stored);
        bytes += tags_.valueEnd;
    };
    bytes += tags_.cellStart;
    bytes += address;
    switch (entered.kind) {
    case EnteredKind::Empty:
        break;
    case EnteredKind::Formula: {
        const std::optional<StoredValue> shown = held.value ? std::optional(storedValue(*held.value)) : std::nullopt;
        if (shown && shown->type) {
            bytes += "\" t=\"";
            bytes += shown->type;
        }
        bytes += "\">";
        if (!lastFormula_ || lastFormula_->text() != text) {
            lastFormula_.emplace(text);
            // What a cell's references make of the text is letters, digits,
            // "$", ":" and "#REF!": if the text itself needs no escaping,
            // no cell's reading of it does.
            lastFormulaAsIs_ = package::xmlTextAsIs(text);
        }
        if (held.array) {
            bytes += tags_.arrayFormulaStart;
            bytes += address;
            bytes += "\">";
        } else {
            bytes += tags_.formulaStart;
        }
        if (lastFormulaAsIs_) {
            lastFormula_->appendIn(position, bytes);
        } else {
            formulaText_.clear();
            lastFormula_->appendIn(position, formulaText_);
            package::appendXmlText(bytes, formulaText_);
        }
        bytes += tags_.formulaEnd;
        if (shown) value(shown->text, needsPreserve(shown->text));
        break;
    }
    case EnteredKind::Number:
        bytes += "\">";
        value(entered.value, false);
        break;
    case EnteredKind::Boolean:
        bytes += "\" t=\"b\">";
        value(entered.value, false);
        break;
    case EnteredKind::Text:
        bytes += "\" t=\"inlineStr\">";
        bytes += needsPreserve(entered.value) ? tags_.preservedInlineStart : tags_.inlineStart;
        package::appendXmlText(bytes, encodeEscapes(entered.value));
        bytes += tags_.inlineEnd;
        break;
    }
    bytes += tags_.cellEnd;
}

bool CellWriter::writeContents(pugi::xml_node cell, Cell position, const Held& held) {
    removeChildren(cell);
    cell.remove_attribute("t");
    const std::string_view text = held.text;
    const Entered entered = enteredValue(text);
    const auto append = [&](pugi::xml_node parent, const char* name, const std::string& value) {
        pugi::xml_node child = parent.append_child(elements_.qualified(name).c_str());
        child.text() = value.c_str();
        return child;
    };
    switch (entered.kind) {
    case EnteredKind::Empty:
        // A cleared cell keeps its style (and whatever else it carries); one
        // with nothing but its address goes.
        if (const pugi::xml_attribute first = cell.first_attribute();
            !first || (std::string_view(first.name()) == "r" && !first.next_attribute()))
            return !cell.parent().remove_child(cell);
        break;
    case EnteredKind::Formula: {
        // A summary's cells hold one text after another: it is parsed once.
        if (!lastFormula_ || lastFormula_->text() != text) lastFormula_.emplace(text);
        const std::string a1 = lastFormula_->in(position).substr(1);
        pugi::xml_node f = append(cell, "f", a1);
        if (held.array) {
            f.prepend_attribute("ref") = excel::cellAddress(position).c_str();
            f.prepend_attribute("t") = "array";
        }
        writeValue(cell, held.value);
        break;
    }
    case EnteredKind::Number:
        append(cell, "v", entered.value);
        break;
    case EnteredKind::Boolean:
        cell.append_attribute("t") = "b";
        append(cell, "v", entered.value);
        break;
    case EnteredKind::Text: {
        cell.append_attribute("t") = "inlineStr";
        pugi::xml_node is = cell.append_child(elements_.qualified("is").c_str());
        pugi::xml_node t = append(is, "t", encodeEscapes(entered.value));
        if (needsPreserve(entered.value)) t.append_attribute("xml:space") = "preserve";
        break;
    }
    }
    return true;
}

void CellWriter::writeValue(pugi::xml_node cell, const std::string* value) {
    cell.remove_attribute("t");
    while (pugi::xml_node v = childNamed(cell, "v")) cell.remove_child(v);
    if (!value) return;
    const StoredValue stored = storedValue(*value);
    if (stored.type) cell.append_attribute("t") = stored.type;
    pugi::xml_node v = cell.append_child(elements_.qualified("v").c_str());
    v.text() = stored.text.c_str();
    if (needsPreserve(stored.text)) v.append_attribute("xml:space") = "preserve";
}

// Only the first cell of a shared formula holds its text: before any cell
// of the group changes, every cell of it gets its own formula.
void CellWriter::expandSharedGroups(const std::vector<Cell>& changed, const SavedCells& saved) {
    std::set<std::string> touched;
    for (const Cell position : changed)
        if (auto it = sharedGroupOf_.find(position); it != sharedGroupOf_.end()) touched.insert(it->second);
    for (const std::string& group : touched) {
        const auto [first, last] = sharedGroups_.equal_range(group);
        for (auto it = first; it != last; ++it) {
            pugi::xml_node f = childNamed(it->second.cell, "f");
            const std::string_view text = saved.formula(it->second.position);
            if (text.size() < 2 || text.front() != '=') {
                it->second.cell.remove_child(f);
                continue;
            }
            for (const char* attribute : {"t", "si", "ref"}) f.remove_attribute(attribute);
            f.text() = std::string(text.substr(1)).c_str();
            sharedGroupOf_.erase(it->second.position);
        }
        sharedGroups_.erase(group);
    }
}

void CellWriter::updateDimension(const excel::Sheet& now) {
    pugi::xml_node dimension = childNamed(elements_.root(), "dimension");
    if (!dimension) return;
    std::optional<excel::Block> used;
    // Each row's first and last cell: a short row walked, a long one (a
    // summary's thousands of cells) passed over by a search.
    constexpr int kWalked = 32;
    for (const auto* texts : {&now.cells, &now.arrays}) {
        for (auto first = texts->begin(); first != texts->end();) {
            const int row = first->first.row;
            auto last = first;
            auto next = std::next(first);
            for (int step = 0; step < kWalked && next != texts->end() && next->first.row == row; ++step) last = next++;
            if (next != texts->end() && next->first.row == row) {
                next = texts->lower_bound(Cell{row + 1, INT_MIN});
                last = std::prev(next);
            }
            const excel::Block cells{row, first->first.col, row, last->first.col};
            used = used ? excel::Block::spanning(*used, cells) : cells;
            first = next;
        }
    }
    dimension.attribute("ref") = used ? excel::blockAddress(*used).c_str() : "A1";
}

}  // namespace cabledraw::sim::xlsx
