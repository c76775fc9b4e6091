#pragma once
// The object model of the simulated Visio. Each object is a thin view over
// the shared state; Application is the root of every member chain.

#include <filesystem>
#include <functional>
#include <memory>

#include "automation/dispatch.h"
#include "sim/clipboard.h"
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
    TemplatePackageReader readTemplatePackage;  // none: templates are JSON only
    StencilFileReader readStencilFile;          // none: OpenEx opens nothing
    bool jsonTemplates = true;                  // false: only template packages, as Visio takes
    long alertResponse = 0;                     // Application.AlertResponse, not kept in the state
};
using ContextPtr = std::shared_ptr<VisioContext>;

automation::DispatchPtr makeApplication(ContextPtr context);
automation::DispatchPtr makeDocuments(ContextPtr context);
automation::DispatchPtr makeDocument(ContextPtr context, std::shared_ptr<Document> document);
automation::DispatchPtr makePages(ContextPtr context, std::shared_ptr<Document> document);
automation::DispatchPtr makePage(ContextPtr context, std::shared_ptr<Document> document, std::shared_ptr<Page> page);
automation::DispatchPtr makeMasters(ContextPtr context, std::shared_ptr<Document> stencil);
automation::DispatchPtr makeShapes(ContextPtr context, std::shared_ptr<Page> page);
automation::DispatchPtr makeShape(ContextPtr context, std::shared_ptr<Page> page, std::shared_ptr<Shape> shape);
automation::DispatchPtr makeWindow(ContextPtr context, std::shared_ptr<Document> drawing);

// The master behind an object passed to Page.Drop; fails when `value` is
// not a master of this application.
std::shared_ptr<const Master> masterArgument(const automation::Variant& value);
// The page behind an object passed to Window.Page; nullptr when `value` is
// not a page of this application.
std::shared_ptr<Page> pageArgument(const automation::Variant& value);

}  // namespace cabledraw::sim::visio
