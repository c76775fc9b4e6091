#pragma once
// The title blocks filled from the workbook's custom document properties:
// each property shown in its cell of forms 5 and 6 through a shape data
// row of the title-block masters, whose texts show the rows by fields. A
// stencil's master with such a row is filled, one without is dropped as
// it is.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "automation/dispatch.h"
#include "excel/excel_surface.h"
#include "platform/number_locale.h"

namespace cabledraw::drawing {

struct TitleBlockField {
    std::string_view property;  // the workbook's custom document property
    std::string_view dataRow;   // the masters' shape data row ("Prop." and this)
    bool date = false;          // a number in it is a date
};

inline constexpr TitleBlockField kTitleBlockFields[] = {
    {"Обозначение", "Designation"},
    {"Наименование", "Title"},
    {"Организация", "Organization"},
    {"Стадия", "Stage"},
    {"Разработал", "DrawnBy"},
    {"Проверил", "CheckedBy"},
    {"Н. контроль", "StandardsCheck"},
    {"Утвердил", "ApprovedBy"},
    {"Дата", "Date", true},
};

// A row's text to show.
struct TitleBlockValue {
    std::string dataRow;
    std::string text;
};

// What a property's value shows: a text as it is, a number as the locale
// writes it (a date's as dd.mm.yyyy), yes or no in words.
std::string propertyText(const automation::Variant& value, bool date, const platform::NumberLocale& locale);

// The properties of the active workbook that the title blocks show, in as
// few calls as ExcelSurface::customDocumentProperties takes. Fails at the
// first call Excel refuses other than for a property the workbook lacks.
std::vector<TitleBlockValue> readTitleBlockValues(excel::ExcelSurface& excel, const platform::NumberLocale& locale);

// Fills dropped title blocks with the values: which rows a master has is
// asked of its first dropped shape (Shape.CellExistsU and CellsRowIndexU,
// once a master), and each shape takes all its values in one
// Shape.SetFormulas.
class TitleBlockFiller {
public:
    explicit TitleBlockFiller(std::vector<TitleBlockValue> values = {}) : values_(std::move(values)) {}

    // Whether a shape dropped from `master` is to be filled: there are
    // values, and the master has rows for them or is not known yet.
    bool fills(std::string_view master) const;
    // Sets the shape's rows that have values. Fails when Visio refuses a call.
    void fill(automation::Dispatch& shape, std::string_view master);

private:
    struct Row {
        std::int16_t index;
        std::string formula;
    };
    const std::vector<Row>& rowsOf(automation::Dispatch& shape, std::string_view master);

    std::vector<TitleBlockValue> values_;
    std::map<std::string, std::vector<Row>, std::less<>> rows_;  // by master
};

}  // namespace cabledraw::drawing
