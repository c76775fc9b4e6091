#pragma once
// A workbook's custom document properties (File → Properties → Custom),
// as Excel's CustomDocumentProperties answers them: by name, compared
// ignoring case, in the order the workbook keeps them.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "automation/dispatch.h"
#include "automation/variant.h"

namespace cabledraw::sim::excel {

struct Workbook;

struct DocumentProperty {
    std::string name;
    // A text, a whole number (Int32), a real number (Real; a date is its
    // serial number, as Excel passes a date), or a yes/no (Bool).
    automation::Variant value;
};

using DocumentProperties = std::vector<DocumentProperty>;

// The longest name Office gives a property.
inline constexpr size_t kLongestPropertyName = 255;

// Workbook.CustomDocumentProperties: Count, and Item(name or number from
// 1) with its Name, Value and Type (msoPropertyType: 1 number, 2 yes/no,
// 3 date, 4 text, 5 real number). A name the workbook lacks, or a number
// past the count, fails with E_INVALIDARG as Excel's collection does.
automation::DispatchPtr makeCustomDocumentProperties(std::shared_ptr<Workbook> workbook);

}  // namespace cabledraw::sim::excel
