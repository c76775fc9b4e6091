#pragma once
// A workbook's custom document properties (File → Properties → Custom),
// as Excel's CustomDocumentProperties answers them: by name, compared
// ignoring case, in the order the workbook keeps them.

#include <string>
#include <vector>

#include "automation/variant.h"

namespace cabledraw::sim::excel {

struct DocumentProperty {
    std::string name;
    // A text, a whole number (Int32), a real number (Real; a date is its
    // serial number, as Excel passes a date), or a yes/no (Bool).
    automation::Variant value;
};

using DocumentProperties = std::vector<DocumentProperty>;

// The longest name Office gives a property.
inline constexpr size_t kLongestPropertyName = 255;

}  // namespace cabledraw::sim::excel
