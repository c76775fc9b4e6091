#pragma once
// A document read from a drawing package keeps the package, so that
// writing it back replaces only the parts of its pages and masters and
// copies every other part as it was.

#include <map>
#include <string>

#include "sim/package/package.h"
#include "sim/visio/visio_state.h"

namespace cabledraw::sim::vsdx {

struct PackageSource final : visio::DocumentSource {
    explicit PackageSource(package::Package read) : package(std::move(read)) {}

    package::Package package;
    std::string documentPart;           // "visio/document.xml"
    std::string pagesPart;              // "" when it has none
    std::string mastersPart;            // "" when it has none
    std::map<int, std::string> pageParts;    // by page ID
    std::map<int, std::string> masterParts;  // by master ID
    // Masters an earlier save copied in from the stencils: their IDs, by name.
    std::map<std::string, int> copiedMasters;
};

}  // namespace cabledraw::sim::vsdx
