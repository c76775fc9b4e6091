#pragma once
// Where the rows and cells of a worksheet's sheetData lie: their `r`
// attributes, or, where a producer left them out, one after the one
// before.

#include <string_view>

#include <pugixml.hpp>

#include "sim/excel/cell_address.h"

namespace cabledraw::sim::xlsx {

// Both fail with XlsxError naming `part` when a position is not one, or
// lies off the sheet.
int rowNumberOf(const pugi::xml_node& row, int previousRow, std::string_view part);
excel::Cell cellPositionOf(const pugi::xml_node& cell, int row, int previousColumn, std::string_view part);

// `1`, `true` (and `on`) are true, as the format writes its booleans.
bool isTrue(const pugi::xml_attribute& attribute);

}  // namespace cabledraw::sim::xlsx
