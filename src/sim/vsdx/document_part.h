#pragma once
// What a package we make carries at its document level, as Visio's own
// files do: the document part with its settings, colours, face names and
// style sheets, and the package's core and application properties.

#include <string>

#include "sim/package/package.h"
#include "sim/visio/visio_state.h"

namespace cabledraw::sim::vsdx {

// The document part (visio/document.xml) of a new package of `document`:
// its face names are those its masters' texts use, and the default one.
std::string newDocumentPart(const visio::Document& document);

// docProps/core.xml and docProps/app.xml, related from the package, with
// `title` as the document's title.
void addDocumentProperties(package::Package& package, const std::string& title);

}  // namespace cabledraw::sim::vsdx
