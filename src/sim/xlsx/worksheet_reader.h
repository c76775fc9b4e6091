#pragma once
// A worksheet part into the simulated Excel's sheet: contents as
// Range.Formula gives them (shared formulas expanded cell by cell), what
// formula cells show, sizes, merged blocks, the active cell and selection.

#include <functional>
#include <string>
#include <string_view>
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
// Each cell of a shared formula as it is read: its group and the block its
// first cell names ("" for the others).
using SharedFormulaSeen = std::function<void(excel::Cell cell, const std::string& group, std::string_view ref)>;

// Fills `sheet` (its name given) from the worksheet document of part
// `part`, telling `seen` of each row and `shared` of each cell of a shared
// formula, if given. Fails with XlsxError naming
// the part and what is wrong.
void readWorksheet(const pugi::xml_document& document, const std::string& part, const WorkbookFacts& facts,
                   excel::Sheet& sheet, const RowSeen& seen = {}, const SharedFormulaSeen& shared = {});

}  // namespace cabledraw::sim::xlsx
