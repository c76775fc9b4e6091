/*
 * Fills the simulated sheet from a parsed worksheet in one pass over its columns, rows, merges and
 * view. A cell without a formula puts its value among the cells; a formula cell puts its text
 * there, or among the arrays, and its cached result among the values. Cells that only point to a
 * shared formula are set aside during the pass and get their text once the rows are done. What
 * cannot be understood throws, with the part named in the message.
 */
#include "sim/xlsx/worksheet_reader.h"

#include <charconv>
#include <cmath>
#include <map>

#include "sim/excel/formula_references.h"
#include "sim/package/xml_part.h"
#include "sim/xlsx/cell_positions.h"
#include "sim/xlsx/cell_values.h"
#include "sim/xlsx/column_widths.h"
#include "sim/xlsx/shared_strings.h"
#include "sim/xlsx/sheet_views.h"
#include "sim/xlsx/xlsx_error.h"

namespace cabledraw::sim::xlsx {

namespace {

using excel::Block;
using excel::Cell;
using package::childNamed;
using package::localName;

// Serves a single worksheet, since the shared formula groups gather in its members. It keeps
// references to what it is given, so the arguments must outlive it.
class WorksheetReader {
public:
    WorksheetReader(const std::string& part, const WorkbookFacts& facts, excel::Sheet& sheet, const RowSeen& seen,
                    const SharedFormulaSeen& shared)
        : part_(part), facts_(facts), sheet_(sheet), seen_(seen), shared_(shared) {}

    void read(const pugi::xml_node& worksheet) {
        readFormat(childNamed(worksheet, "sheetFormatPr"));
        readColumns(childNamed(worksheet, "cols"));
        readRows(childNamed(worksheet, "sheetData"));
        readMerged(childNamed(worksheet, "mergeCells"));
        readSelection(childNamed(worksheet, "sheetViews"));
    }

private:
    [[noreturn]] void fail(const std::string& what) const { throw XlsxError(part_ + ": " + what); }
    // Puts the address before the reason, so the message reads like "part: cell B3: unknown cell
    // type".
    [[noreturn]] void fail(Cell cell, const std::string& what) const {
        fail("cell " + excel::cellAddress(cell) + ": " + what);
    }

    // The whole text must be one finite number of zero or more. The finite check is needed because
    // from_chars also takes "inf" and "nan". A missing attribute reads as empty text and so fails,
    // which makes min and max required on a <col>. A number over the limit is lowered to it, not
    // refused.
    double size(const pugi::xml_attribute& attribute, double limit) const {
        const std::string_view text = attribute.value();
        double value = 0;
        const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
        if (result.ec != std::errc() || result.ptr != text.data() + text.size() || !std::isfinite(value) ||
            value < 0)
            fail("\"" + std::string(text) + "\" is not a size (" + attribute.name() + ")");
        return std::min(value, limit);
    }

    void readFormat(const pugi::xml_node& format) {
        // An explicit default width wins over the base width in characters. With neither, or with
        // no sheetFormatPr at all, the base is 8 characters.
        if (const auto width = format.attribute("defaultColWidth"))
            sheet_.defaultColumnWidth = columnWidthFromFile(size(width, excel::kMaxColumnWidth + 1));
        else if (const auto base = format.attribute("baseColWidth"))
            sheet_.defaultColumnWidth = columnWidthFromBase(size(base, excel::kMaxColumnWidth));
        else
            sheet_.defaultColumnWidth = columnWidthFromBase(8);
        if (const auto height = format.attribute("defaultRowHeight"))
            sheet_.defaultRowHeight = size(height, excel::kMaxRowHeight);
    }

    void readColumns(const pugi::xml_node& cols) {
        for (const pugi::xml_node& col : cols.children()) {
            if (localName(col) != "col") continue;
            // The limit also bounds the loop below: a max beyond the sheet's last column is cut to
            // that column, so no width is stored outside the sheet.
            const int first = static_cast<int>(size(col.attribute("min"), excel::kSheetColumns));
            const int last = static_cast<int>(size(col.attribute("max"), excel::kSheetColumns));
            if (first < 1 || last < first) fail("a <col> spans no columns");
            const auto width = col.attribute("width");
            // A <col> may carry only a style. Without a width and not hidden it leaves its columns
            // at the default; a hidden one counts even without a width, and is kept as width 0.
            if (!width && !isTrue(col.attribute("hidden"))) continue;
            const double columnWidth =
                isTrue(col.attribute("hidden")) ? 0 : columnWidthFromFile(size(width, excel::kMaxColumnWidth + 1));
            for (int c = first; c <= last; ++c) sheet_.columnWidths[c] = columnWidth;
        }
    }

    void readRows(const pugi::xml_node& sheetData) {
        int previousRow = 0;
        for (const pugi::xml_node& row : sheetData.children()) {
            if (localName(row) != "row") continue;
            const int number = rowNumberOf(row, previousRow, part_);
            previousRow = number;
            // The callback is told of the row before its height and cells are read, so it also
            // hears of a row whose contents then fail.
            if (seen_) seen_(row, number);
            // Hidden wins over a stated height, as height 0 is how the model holds a hidden row.
            if (isTrue(row.attribute("hidden")))
                sheet_.rowHeights.edit()[number] = 0;
            else if (const auto height = row.attribute("ht"))
                sheet_.rowHeights.edit()[number] = size(height, excel::kMaxRowHeight);
            int previousColumn = 0;
            for (const pugi::xml_node& cell : row.children()) {
                if (localName(cell) != "c") continue;
                const Cell position = cellPositionOf(cell, number, previousColumn, part_);
                previousColumn = position.col;
                readCell(cell, position);
            }
        }
        // This must wait for the last row, so that each group's first cell is known whatever the
        // order in which the cells were met.
        expandSharedFormulas();
    }

    // What the cell holds or shows, as Excel shows it; nothing for none.
    std::optional<std::string> shown(const pugi::xml_node& cell, Cell position) const {
        const std::string_view type = cell.attribute("t").value();
        if (type == "inlineStr") {
            const pugi::xml_node item = childNamed(cell, "is");
            if (!item) return std::nullopt;
            return stringItemText(item);
        }
        const pugi::xml_node v = childNamed(cell, "v");
        const std::string_view text = v.child_value();
        // An empty <v/> is no value: openpyxl writes one on every formula.
        if (text.empty() && type != "str") return std::nullopt;
        if (type == "s") {
            // An unsigned index makes from_chars refuse a minus sign, and the text must be used up
            // entirely. With 3 shared strings, "0" to "2" are found, while "3", "-1" and "1x"
            // fail.
            size_t index = 0;
            const auto result = std::from_chars(text.data(), text.data() + text.size(), index);
            if (result.ec != std::errc() || result.ptr != text.data() + text.size() ||
                index >= facts_.sharedStrings.size())
                fail(position, "shared string \"" + std::string(text) + "\" does not exist");
            return facts_.sharedStrings[index];
        }
        if (type == "str") return decodeEscapes(text);
        if (type == "b") return text == "1" || text == "true" ? "TRUE" : "FALSE";
        if (type == "e") return std::string(text);
        if (type == "d") {
            const auto serial = dateSerial(text, facts_.date1904);
            if (!serial) fail(position, "\"" + std::string(text) + "\" is not a date");
            // The date's serial is written out as text and takes the same way as a plain number,
            // so both are shown alike.
            char buffer[32];
            const auto result = std::to_chars(buffer, buffer + sizeof buffer, *serial);
            return shownNumber(std::string_view(buffer, static_cast<size_t>(result.ptr - buffer)));
        }
        if (type.empty() || type == "n") {
            auto number = shownNumber(text);
            if (!number) fail(position, "\"" + std::string(text) + "\" is not a number");
            return number;
        }
        fail(position, "unknown cell type \"" + std::string(type) + "\"");
    }

    void readCell(const pugi::xml_node& cell, Cell position) {
        const auto value = shown(cell, position);
        const pugi::xml_node f = childNamed(cell, "f");
        const std::string_view formulaType = f.attribute("t").value();
        // A data table's cell is kept as its plain value, without a formula. An empty string in a
        // cell without a formula is dropped, so such a cell counts as empty; below, a formula's
        // empty result is kept.
        if (!f || formulaType == "dataTable") {
            if (value && !value->empty()) sheet_.cells.emplace_hint(sheet_.cells.end(), position, *value);
            return;
        }
        // The result is stored before the formula's text is looked at, so it remains even when no
        // text is found for the cell.
        if (value) sheet_.values.emplace_hint(sheet_.values.end(), position, *value);
        const std::string text = f.child_value();
        if (formulaType == "shared") {
            const std::string group = f.attribute("si").value();
            if (shared_) shared_(position, group, f.attribute("ref").value());
            // Neither text nor a ref means that the cell only points to its group. A member with a
            // text of its own goes on below and is stored with that text.
            if (text.empty() && !f.attribute("ref")) {
                followers_.push_back({position, group});
                return;
            }
            // emplace keeps the first entry of a group, so a later member with its own text does
            // not become the origin the others are moved from. The text is kept without its "=".
            leaders_.emplace(group, std::make_pair(position, text));
        }
        if (text.empty()) return;
        auto& texts = formulaType == "array" ? sheet_.arrays : sheet_.cells;
        texts.emplace_hint(texts.end(), position, "=" + text);
    }

    // The cells after the first of a shared formula hold no text of their
    // own: theirs is the first cell's, moved as a fill moves it.
    void expandSharedFormulas() {
        // The move is the distance from the group's first cell. If C2 holds "A2*B2", the follower
        // C5 lies 3 rows down and 0 columns across, and gets "=A5*B5".
        for (const auto& [position, group] : followers_) {
            const auto leader = leaders_.find(group);
            if (leader == leaders_.end()) continue;  // a value without its formula
            const auto& [origin, text] = leader->second;
            sheet_.cells[position] =
                excel::formulaMovedBy("=" + text, position.row - origin.row, position.col - origin.col);
        }
    }

    void readMerged(const pugi::xml_node& mergeCells) {
        for (const pugi::xml_node& merge : mergeCells.children()) {
            if (localName(merge) != "mergeCell") continue;
            const std::string ref = merge.attribute("ref").value();
            const auto block = excel::parseBlock(ref);
            // A "$" is looked for separately from the parse, so an absolute reference is refused
            // as a merged range.
            if (!block || ref.find('$') != std::string::npos) fail("\"" + ref + "\" is not a merged range");
            if (block->isSingleCell()) continue;
            // The body throws, so the first overlap found ends the reading. The check has to come
            // before the add, or the block would be found overlapping itself.
            for (const Block& other : sheet_.merged.overlapping(*block))
                fail("merged range " + ref + " overlaps " + excel::blockAddress(other));
            sheet_.merged.add(*block);
        }
    }

    // The selection of the pane that has the focus, in the first view.
    void readSelection(const pugi::xml_node& sheetViews) {
        const pugi::xml_node chosen = focusedSelection(childNamed(sheetViews, "sheetView"));
        const std::string active = chosen.attribute("activeCell").as_string("A1");
        const auto cell = excel::parseCell(active);
        if (!cell) fail("\"" + active + "\" is not an active cell");
        sheet_.activeCell = *cell;
        // The active cell alone is the selection unless an area below contains it. This also
        // covers a sheet without a view, where the active cell falls back to A1 and there are no
        // areas.
        sheet_.selection = Block::of(*cell);
        const std::string areas = chosen.attribute("sqref").value();
        for (size_t start = 0; start < areas.size();) {
            // Without a further space find() gives npos, which min() turns into the end of the
            // text; start then moves past the end and the loop stops.
            const size_t end = std::min(areas.find(' ', start), areas.size());
            const auto block = excel::parseBlock(areas.substr(start, end - start));
            // The model holds one block, so the first area with the active cell in it is taken.
            // With active cell B2 and areas "D4:E5 B2:C3", the first is passed over and B2:C3 is
            // selected. An area that does not parse is skipped without an error.
            if (block && block->contains(*cell)) {
                sheet_.selection = *block;
                break;
            }
            start = end + 1;
        }
    }

    struct Follower {
        Cell position;
        std::string group;
    };

    const std::string& part_;
    const WorkbookFacts& facts_;
    excel::Sheet& sheet_;
    const RowSeen& seen_;
    const SharedFormulaSeen& shared_;
    // By group: the position of its first cell with a text or a ref, and that cell's formula text.
    std::map<std::string, std::pair<Cell, std::string>> leaders_;
    // Cells awaiting their formula, in the order they were met.
    std::vector<Follower> followers_;
};

}  // namespace

void readWorksheet(const pugi::xml_document& document, const std::string& part, const WorkbookFacts& facts,
                   excel::Sheet& sheet, const RowSeen& seen, const SharedFormulaSeen& shared) {
    const pugi::xml_node worksheet = document.document_element();
    // The local name is compared, so a root written with a prefix, such as "x:worksheet", is
    // accepted. Past this check the sheet is filled in place: a failure further on leaves in it
    // what was read until then, so a caller that catches the error should not go on with that
    // sheet.
    if (localName(worksheet) != "worksheet") throw XlsxError(part + ": not a worksheet");
    WorksheetReader(part, facts, sheet, seen, shared).read(worksheet);
}

}  // namespace cabledraw::sim::xlsx
