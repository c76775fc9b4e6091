#pragma once
// A worksheet part whose changes reach a few of its rows, written as the
// bytes it is stored as with those rows alone parsed and written again:
// every other row goes out as the bytes it came in as, neither parsed nor
// serialised, so that a save after a command costs what the command
// changed rather than what the sheet holds.

#include <cstddef>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "sim/excel/sheet.h"
#include "sim/xlsx/saved_cells.h"
#include "sim/xlsx/views_splice.h"

namespace cabledraw::sim::xlsx {

// Where each row of a worksheet's <sheetData> starts in the part's bytes.
struct RowStarts {
    std::string name;                  // the rows' element name, prefix and all
    std::vector<int> numbers;          // increasing
    std::vector<std::size_t> offsets;  // of each row's "<"
};

// Whether the part's bytes are UTF-8 as pugixml reads them, so that
// offsets into the parsed document are offsets into the bytes.
bool declaresUtf8(std::string_view bytes);

// Where the rows of a worksheet parsed where its UTF-8 bytes lie start,
// told row by row as the sheet's reader meets them. Found nothing when a
// row cannot be told from its place alone: no rows, a row without its
// number or out of order, anything but rows in <sheetData>, rows of
// several prefixes.
class RowStartsFinder {
public:
    void row(const pugi::xml_node& row, int number);
    std::optional<RowStarts> found() &&;

private:
    RowStarts rows_;
    pugi::xml_node last_;
    bool broken_ = false;
};

// The same rows once the part's first `oldLength` bytes are replaced by
// `newLength` bytes; nothing when one of them started within those.
std::optional<RowStarts> shiftedRows(const RowStarts& rows, std::size_t oldLength, std::size_t newLength);

// Appends a row of the document as the whole part written would hold it.
using RowPrinter = std::function<void(std::string& bytes, const pugi::xml_node& row)>;

struct SplicedRows {
    std::string bytes;               // the whole part
    RowStarts rows;                  // where its rows start in them
    std::optional<ViewsSpan> views;  // where its <sheetViews> lies, where known
};
// The part stored as `stored`, its rows at `rows`, after `write` has
// changed a document holding all of it but the rows that are not in
// `touched` (the last row is always there) and given how its rows are
// written out. Nothing when the rows `touched` leaves out hold less than a
// quarter of the part's rows, or when that could not be put back together
// as the whole part written would read: the bytes
// not holding the rows where `rows` says, a document type (whose entities
// a row may use), `write` reaching a row left out. A change to a cell of a
// shared formula is not asked for: it reaches each row of its group.
std::optional<SplicedRows> withRowsWritten(const std::string& stored, const RowStarts& rows,
                                           const std::set<int>& touched, std::string_view partName,
                                           const std::function<RowPrinter(pugi::xml_document&)>& write);

}  // namespace cabledraw::sim::xlsx
