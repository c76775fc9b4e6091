#pragma once
// The object model of the simulated Visio. Each object is a thin view over
// the shared context; Application is the root of every member chain.

#include <memory>

#include "automation/dispatch.h"
#include "sim/visio/visio_context.h"

namespace cabledraw::sim::visio {

automation::DispatchPtr makeApplication(VisioContextPtr context);
automation::DispatchPtr makeDocuments(VisioContextPtr context);
automation::DispatchPtr makeDocument(VisioContextPtr context, std::shared_ptr<Document> document);
automation::DispatchPtr makePages(VisioContextPtr context, std::shared_ptr<Document> document);
automation::DispatchPtr makePage(VisioContextPtr context, std::shared_ptr<Document> document,
                                 std::shared_ptr<Page> page);
automation::DispatchPtr makeMasters(VisioContextPtr context, std::shared_ptr<Document> stencil);
automation::DispatchPtr makeShapes(VisioContextPtr context, std::shared_ptr<Page> page);
automation::DispatchPtr makeShape(VisioContextPtr context, std::shared_ptr<Page> page, std::shared_ptr<Shape> shape);
automation::DispatchPtr makeWindow(VisioContextPtr context, std::shared_ptr<Document> drawing);

// The master behind an object passed to Page.Drop; fails when `value` is
// not a master of this application.
std::shared_ptr<const Master> masterArgument(const automation::Variant& value);
// The page behind an object passed to Window.Page; nullptr when `value` is
// not a page of this application.
std::shared_ptr<Page> pageArgument(const automation::Variant& value);

}  // namespace cabledraw::sim::visio
