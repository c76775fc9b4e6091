#pragma once
// What a pasted block showed, as visio.json keeps it on its shape under
// "block": {"columnWidths": [..], "rowHeights": [..], "texts": [[..]],
// "merged": [..], "font": {"name": "Calibri", "size": 11}}. A block kept
// before it had a font is shown in Excel's default one.

#include <nlohmann/json.hpp>

#include "sim/clipboard.h"

namespace cabledraw::sim::json {

nlohmann::json blockToJson(const ShownBlock& block);
// Reads what blockToJson wrote; fails with OfficeStateError when `json` is
// not such a block (a font without a name or with a size outside Excel's 1
// to 409 points among them).
ShownBlock blockFromJson(const nlohmann::json& json);

}  // namespace cabledraw::sim::json
