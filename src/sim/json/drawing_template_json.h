#pragma once
// A drawing template file in JSON: an object with optional "pageWidth" and
// "pageHeight" (formula texts) and "pages" (how many pages a new drawing
// starts with).

#include <filesystem>

#include "sim/visio/drawing_template.h"

namespace cabledraw::sim::json {

// Fails with the error Visio raises (AutomationError) when the file is
// absent, unreadable or not such an object.
visio::DrawingTemplate readDrawingTemplate(const std::filesystem::path& file);

}  // namespace cabledraw::sim::json
