#pragma once
// What every simulated Visio object shares: the application's state, the
// system clipboard and the readers of the files Visio opens.

#include <filesystem>
#include <functional>
#include <memory>

#include "sim/clipboard.h"
#include "sim/visio/drawing_template.h"
#include "sim/visio/visio_state.h"

namespace cabledraw::sim::visio {

// A new drawing from a template package (.vstx); fails with
// automation::AutomationError as Visio's Documents.Add does.
using TemplatePackageReader = std::function<std::shared_ptr<Document>(const std::filesystem::path& file)>;
// The stencil in a file that Documents.OpenEx opens; fails with
// automation::AutomationError as Visio does.
using StencilFileReader = std::function<std::shared_ptr<Document>(const std::filesystem::path& file)>;

struct VisioContext {
    VisioState state;
    std::shared_ptr<Clipboard> clipboard;
    TemplatePackageReader readTemplatePackage;  // none: no template is a package
    StencilFileReader readStencilFile;          // none: OpenEx opens nothing
    DrawingTemplateReader readJsonTemplate;     // none: only template packages, as Visio takes
    long alertResponse = 0;                     // Application.AlertResponse, not kept in the state
};

using VisioContextPtr = std::shared_ptr<VisioContext>;

}  // namespace cabledraw::sim::visio
