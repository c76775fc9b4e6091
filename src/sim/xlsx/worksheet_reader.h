#pragma once
// A worksheet part into the simulated Excel's sheet: contents as
// Range.Formula gives them (shared formulas expanded cell by cell), what
// formula cells show, sizes, merged blocks, the active cell and selection.

#include <functional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "sim/excel/sheet.h"

namespace cabledraw::sim::xlsx {

struct WorkbookFacts {
    const std::vector<std::string>& sharedStrings;
    bool date1904 = false;
};

// Each row element of the sheet's data as it is read, with its number.
using RowSeen = std::function<void(const pugi::xml_node& row, int number)>;

// Fills `sheet` (its name given) from the worksheet document of part
// `part`, telling `seen` of each row if given. Fails with XlsxError naming
// the part and what is wrong.
void readWorksheet(const pugi::xml_document& document, const std::string& part, const WorkbookFacts& facts,
                   excel::Sheet& sheet, const RowSeen& seen = {});

}  // namespace cabledraw::sim::xlsx
