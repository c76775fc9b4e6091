#pragma once
// The workbook's default font from its styles part: the font of the first
// cell format (cellXfs/xf[0]@fontId into fonts/font), which every cell
// without a style of its own is shown in.

#include <string>

#include <pugixml.hpp>

#include "sim/package/package.h"
#include "sim/sheet_font.h"

namespace cabledraw::sim::xlsx {

// What the styles part says of the default font; each of its name and size
// that is missing or unusable (no such font, a size outside Excel's 1 to
// 409 points, an empty name) is Excel's default instead.
SheetFont readDefaultFont(const pugi::xml_document& styles);
// The same from the styles part `part` of `package`. Only the texts' look
// depends on it, so a part that is missing, does not inflate or is no XML
// leaves Excel's default rather than refusing the workbook.
SheetFont readDefaultFont(const package::Package& package, const std::string& part);

}  // namespace cabledraw::sim::xlsx
