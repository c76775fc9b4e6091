#pragma once
// A workbook's custom document properties from its docProps/custom.xml,
// the part Excel (File → Properties → Custom) and LibreOffice (File →
// Properties → Custom Properties) keep them in: each <property name="...">
// holding one typed value.

#include <pugixml.hpp>

#include "sim/excel/document_properties.h"
#include "sim/package/package.h"

namespace cabledraw::sim::xlsx {

// The properties in file order: texts (vt:lpwstr, vt:lpstr, vt:bstr),
// whole numbers (vt:i1 to vt:i4, vt:ui1 to vt:ui4, vt:int, vt:uint; as
// Int32 where they fit), real numbers (vt:i8, vt:ui8, vt:r4, vt:r8,
// vt:decimal), yes/no (vt:bool), dates (vt:filetime, vt:date, as the
// serial number Excel passes). A property of another type, with no name,
// a name given before, a name or text too long for Office, or a value that
// does not read is left out, as are those past the first 1,000.
excel::DocumentProperties readCustomProperties(const pugi::xml_document& part);
// The same from the part the package's relationships name. Only the title
// block depends on them, so a part that is missing, does not inflate or is
// no XML gives none rather than refusing the workbook.
excel::DocumentProperties readCustomProperties(const package::Package& package);

}  // namespace cabledraw::sim::xlsx
