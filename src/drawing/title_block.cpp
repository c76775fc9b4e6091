/*
 * Turns workbook properties into text and writes that text into the data rows of dropped title
 * blocks. Reading yields pairs of row name and text, which the filler holds for the whole layout.
 * The first shape of a master is asked which of those rows it has, and the answer is kept under
 * the master's name for later shapes. The caller is expected to ask `fills` first, as it decides
 * whether the dropped shape is needed at all.
 */
#include "drawing/title_block.h"

#include <cmath>
#include <cstdio>

#include "automation/day_serial.h"
#include "automation/formula_text.h"
#include "drawing/visio_surface.h"

namespace cabledraw::drawing {

namespace {

using automation::Variant;

// dd.mm.yyyy of a serial number (day 0 is 1899-12-30) of the years 1900
// to 9999, as Excel shows a date.
std::string dateText(double serial) {
    // Rounding down drops the time of day: 45000.75 becomes day 45000, shown as 15.03.2023.
    const automation::CivilDate date = automation::civilDate(static_cast<long long>(std::floor(serial)));
    char text[32];
    std::snprintf(text, sizeof text, "%02u.%02u.%04d", date.day, date.month, date.year);
    return text;
}

}  // namespace

std::string propertyText(const Variant& value, bool date, const platform::NumberLocale& locale) {
    switch (value.type()) {
        case Variant::Type::Text: return value.asText();
        case Variant::Type::Bool: return value.asBool() ? "Да" : "Нет";
        case Variant::Type::Int16:
        case Variant::Type::Int32:
        case Variant::Type::Real: {
            const double number = value.toReal();
            // An empty result means nothing to show, and the reader below leaves such a property
            // out.
            if (!std::isfinite(number)) return "";
            // Dates Excel can show: from 1900 to 9999.
            if (date && number >= 1 && number < 2958466) return dateText(number);
            // A date property outside the range lands here too, so 0 is written as a plain number.
            return locale.format(number);
        }
        default: return "";
    }
}

std::vector<TitleBlockValue> readTitleBlockValues(excel::ExcelSurface& excel, const platform::NumberLocale& locale) {
    std::vector<std::string> names;
    for (const auto& field : kTitleBlockFields) names.emplace_back(field.property);
    std::vector<TitleBlockValue> values;
    for (const auto& [name, value] : excel.customDocumentProperties(names)) {
        for (const auto& field : kTitleBlockFields) {
            if (field.property != name) continue;
            std::string text = propertyText(value, field.date, locale);
            if (!text.empty()) values.push_back({std::string(field.dataRow), std::move(text)});
        }
    }
    return values;
}

bool TitleBlockFiller::fills(std::string_view master) const {
    if (values_.empty()) return false;
    const auto known = rows_.find(master);
    // A master not seen yet counts as fillable, since only a dropped shape can tell which rows it
    // has. Once its list is known to be empty the answer turns to false, and the layout can drop
    // frame and title block together.
    return known == rows_.end() || !known->second.empty();
}

const std::vector<TitleBlockFiller::Row>& TitleBlockFiller::rowsOf(automation::Dispatch& shape,
                                                                   std::string_view master) {
    const auto known = rows_.find(master);
    if (known != rows_.end()) return known->second;
    std::vector<Row> rows;
    for (const TitleBlockValue& value : values_) {
        const std::string cell = "Prop." + value.dataRow;
        if (!VisioSurface::cellExists(shape, cell)) continue;
        // The index is reused for every later shape of this master, so those shapes must have the
        // same row order.
        rows.push_back({VisioSurface::rowIndex(shape, cell), automation::textFormula(value.text)});
    }
    // An empty list is stored as well, which is what `fills` relies on. If Visio refuses a call
    // above, nothing is stored and the next shape is asked afresh. The returned reference stays
    // valid because a map does not move its entries when others are added.
    return rows_.emplace(std::string(master), std::move(rows)).first->second;
}

void TitleBlockFiller::fill(automation::Dispatch& shape, std::string_view master) {
    const std::vector<Row>& rows = rowsOf(shape, master);
    if (rows.empty()) return;
    std::vector<std::int16_t> indexes;
    std::vector<std::string> formulas;
    for (const Row& row : rows) {
        indexes.push_back(row.index);
        formulas.push_back(row.formula);
    }
    // The two lists run in parallel: the formula at each position belongs to the row index at the
    // same position.
    VisioSurface::setDataValues(shape, indexes, formulas);
}

}  // namespace cabledraw::drawing
