/*
 * Works out where a row or cell of sheet XML lies, from its r attribute or, without one, as the
 * place right after the previous one. The caller carries the previous row or column along, and a
 * position that cannot be used ends in an XlsxError naming the part.
 */
#include "sim/xlsx/cell_positions.h"

#include <charconv>
#include <string>

#include "sim/xlsx/xlsx_error.h"

namespace cabledraw::sim::xlsx {

int rowNumberOf(const pugi::xml_node& row, int previousRow, std::string_view part) {
    const pugi::xml_attribute r = row.attribute("r");
    if (!r) {
        if (previousRow >= excel::kSheetRows) throw XlsxError(std::string(part) + ": more rows than a sheet holds");
        return previousRow + 1;
    }
    const std::string_view text = r.value();
    int number = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), number);
    // from_chars stops at the first character it cannot use, so the end is checked too: "12a" is
    // refused, not read as 12.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || number < 1 ||
        number > excel::kSheetRows)
        throw XlsxError(std::string(part) + ": \"" + std::string(text) + "\" is not a row number");
    return number;
}

excel::Cell cellPositionOf(const pugi::xml_node& cell, int row, int previousColumn, std::string_view part) {
    const pugi::xml_attribute r = cell.attribute("r");
    if (!r) {
        if (previousColumn >= excel::kSheetColumns)
            throw XlsxError(std::string(part) + ": row " + std::to_string(row) + " has more cells than a row holds");
        return {row, previousColumn + 1};
    }
    const std::string_view text = r.value();
    // An address with a $ is refused before parsing, so "$B$3" fails where "B3" passes.
    const auto position = text.find('$') == std::string_view::npos ? excel::parseCell(text) : std::nullopt;
    if (!position) throw XlsxError(std::string(part) + ": \"" + std::string(text) + "\" is not a cell address");
    if (position->row != row)
        throw XlsxError(std::string(part) + ": cell " + std::string(text) + " lies outside its row " +
                        std::to_string(row));
    return *position;
}

// A missing attribute reads as an empty value and so is false.
bool isTrue(const pugi::xml_attribute& attribute) {
    const std::string_view value = attribute.value();
    return value == "1" || value == "true" || value == "on";
}

}  // namespace cabledraw::sim::xlsx
