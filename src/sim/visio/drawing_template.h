#pragma once
// A drawing template file: a JSON object with optional "pageWidth" and
// "pageHeight" (formula texts) and "pages" (how many pages a new drawing
// starts with).

#include <filesystem>
#include <string>

namespace cabledraw::sim::visio {

struct DrawingTemplate {
    std::string pageWidth = "420 mm";
    std::string pageHeight = "297 mm";
    int pages = 1;
};

// Fails with the error Visio raises (AutomationError) when the file is
// absent, unreadable or not such an object.
DrawingTemplate readDrawingTemplate(const std::filesystem::path& file);

// Whether the file begins as a zip does (a template package, not JSON).
bool isPackage(const std::filesystem::path& file);

}  // namespace cabledraw::sim::visio
