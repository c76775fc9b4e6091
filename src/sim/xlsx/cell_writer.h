#pragma once
// The cells of a worksheet part brought from what was saved to what the
// sheet holds now: each changed cell written as Excel enters its text,
// keeping its style; a shared formula touched by a change written out
// cell by cell first, so the rest of its group keeps its formulas. The
// cells of a row the part did not hold are not built into its document:
// they are written straight into the part's bytes, a row at a time.

#include <map>
#include <optional>
#include <set>
#include <vector>

#include <pugixml.hpp>

#include "sim/excel/formula_references.h"
#include "sim/excel/sheet.h"
#include "sim/xlsx/ordered_elements.h"
#include "sim/xlsx/saved_cells.h"

namespace cabledraw::sim::xlsx {

// What a save writes of a sheet's cells: those whose formula text, or
// whether it is an array formula, differs from the one saved, and the
// formulas left as they were whose value differs, each in order. Worked
// out once, so that the rows a save writes are known before the part is.
struct CellChanges {
    CellChanges(const SavedCells& saved, const excel::Sheet& now);

    size_t contentBytes = 0;  // what the changed cells hold now
    std::vector<excel::Cell> contents;
    std::vector<excel::Cell> values;

    // The rows of every cell written.
    std::set<int> rows() const;
};

class CellWriter {
public:
    // Numbers every row and cell of the worksheet's sheetData.
    explicit CellWriter(const OrderedElements& elements);

    struct Written {
        bool cells = false;     // some cell's contents
        bool formulas = false;  // a formula, added, changed or removed
    };
    // Writes the changes from `saved` to `now`.
    Written write(const CellChanges& changes, const SavedCells& saved, const excel::Sheet& now);
    // The row element of `row`, inserted in order when absent.
    pugi::xml_node row(int row);
    // The worksheet's document as its part's bytes, as xmlPartBytes writes
    // it, the cells of the rows it did not hold written in from the sheet
    // last given to write().
    std::string partBytes(const pugi::xml_document& document, size_t expectedBytes);
    // One row of the document as partBytes writes it.
    void appendRow(std::string& bytes, const pugi::xml_node& row);

private:
    // What the sheet holds in one cell.
    struct Held {
        std::string_view text;               // its formula text, "" for none
        bool array = false;                  // an array formula
        const std::string* value = nullptr;  // what a formula shows, when known
    };
    class InOrder;

    pugi::xml_node cell(excel::Cell position);
    // Whether the cell is still there: an emptied one with nothing but its
    // address goes.
    bool writeContents(pugi::xml_node cell, excel::Cell position, const Held& held);
    void writeValue(pugi::xml_node cell, const std::string* value);
    void expandSharedGroups(const std::vector<excel::Cell>& changed, const SavedCells& saved);
    void updateDimension(const excel::Sheet& now);

    struct SharedCell {
        pugi::xml_node cell;
        excel::Cell position;
    };

    // A row's cells by column, gathered the first time a cell of the row
    // is written, so that finding one is no walk along the row. A row the
    // part did not hold is `added`: its element stays empty in the
    // document, its cells come from the sheet when the part is written;
    // so is one whose cells are all written anew (what the document holds
    // of them is not written).
    struct Row {
        pugi::xml_node node;
        std::optional<std::map<int, pugi::xml_node>> cells;
        bool added = false;
    };
    // Whether the cell lies in a row the part did not hold, its row added
    // then if need be, or in one written as such.
    bool inAddedRow(excel::Cell position);
    void markRewrittenRows(const std::vector<excel::Cell>& changed);
    void writeAddedRow(const Row& row, int number, std::string& bytes);
    void appendCell(std::string& bytes, excel::Cell position, const Held& held);

    const OrderedElements& elements_;
    pugi::xml_node sheetData_;
    std::map<int, Row> rows_;
    std::map<excel::Cell, std::string> sharedGroupOf_;  // cell -> group, for cells of shared formulas
    std::multimap<std::string, SharedCell> sharedGroups_;
    std::optional<excel::A1Reading> lastFormula_;
    bool lastFormulaAsIs_ = false;  // it needs no escaping in the part
    std::string formulaText_;       // the last formula written, in A1 notation
    // The tags of a cell's elements as the document's save writes them,
    // named in the part's prefix: `cellStart` up to the address, an array
    // formula's up to its reference.
    struct Tags {
        explicit Tags(const OrderedElements& elements);
        std::string cellStart, cellEnd;
        std::string formulaStart, arrayFormulaStart, formulaEnd;
        std::string valueStart, preservedValueStart, valueEnd;
        std::string inlineStart, preservedInlineStart, inlineEnd;  // <is><t>, </t></is>
    };
    const Tags tags_;
    const excel::Sheet* now_ = nullptr;  // as last given to write()
    bool anyAdded_ = false;
    int lastRow_ = 0;  // the row inAddedRow last looked at, and whether it is added
    bool lastRowAdded_ = false;
    size_t addedBytes_ = 0;  // about what the added rows' cells take
};

}  // namespace cabledraw::sim::xlsx
