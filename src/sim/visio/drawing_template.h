#pragma once
// What a drawing template gives a new drawing: its page size (formula
// texts) and how many pages it starts with.

#include <filesystem>
#include <functional>
#include <string>

namespace cabledraw::sim::visio {

struct DrawingTemplate {
    std::string pageWidth = "420 mm";
    std::string pageHeight = "297 mm";
    int pages = 1;
};

// A template file other than a package, read by the back end of its form;
// fails with the error Visio raises (AutomationError) when the file is
// absent, unreadable or not such a template.
using DrawingTemplateReader = std::function<DrawingTemplate(const std::filesystem::path& file)>;

// Whether the file begins as a zip does (a template package).
bool isPackage(const std::filesystem::path& file);

}  // namespace cabledraw::sim::visio
