#pragma once
// What a pasted block showed when it was copied, kept on its shape under
// "block" so that it can be drawn without the workbook:
// {"columnWidths": [..], "rowHeights": [..], "texts": [[..]], "merged": [..]}.

#include <nlohmann/json.hpp>

#include "sim/clipboard.h"
#include "sim/visio/shape_look.h"

namespace cabledraw::sim::visio {

nlohmann::json blockToJson(const CopiedBlock& block);
// Reads what blockToJson wrote (link fields stay empty); fails with
// OfficeStateError when `json` is not such a block.
CopiedBlock blockFromJson(const nlohmann::json& json);

// The block as native shapes over a shape of `widthMm` × `heightMm`: one
// sub-shape per cell (a merged block one cell), its borders and its text.
ShapeLook blockLook(const CopiedBlock& block, double widthMm, double heightMm);

}  // namespace cabledraw::sim::visio
