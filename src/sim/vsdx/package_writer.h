#pragma once
// A document of the simulated Visio as a drawing package (.vsdx), stencil
// (.vssx) or template (.vstx): its pages with their names and sizes, each
// master's instance referring to its master (the masters copied into the
// drawing), each shape we made with every cell's value in inches beside
// its formula, and the page fields' texts written into each page's texts,
// for readers that evaluate neither formulas nor fields.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "sim/visio/visio_state.h"

namespace cabledraw::sim::vsdx {

enum class PackageKind { Drawing, Stencil, Template };

// The master an instance names, when the drawing has no copy of it (a
// drawing of visio.json, whose masters live in the open stencils).
using MasterLookup = std::function<std::shared_ptr<const visio::Master>(const std::string& name)>;

// A document as a package, and where in it its pages and masters are.
struct WrittenPackage {
    std::string bytes;
    std::string documentPart, pagesPart, mastersPart;
    std::vector<int> pageIds;                // each page's, in order
    std::map<int, std::string> pageParts;    // by page ID
    std::map<int, std::string> masterParts;  // by master ID
    std::map<std::string, int> copiedMasters;  // masters copied in from elsewhere: their IDs, by name
};

// The package's bytes. A document read from a package, or adopted from one
// after a save, is written over that package: parts the program did not
// change keep their bytes, and what an earlier save added is not added
// again. Fails with DrawingFileError when a shape's cells do not evaluate
// or a master an instance names is nowhere.
WrittenPackage writeDocumentPackage(const visio::Document& document, PackageKind kind,
                                    const MasterLookup& lookup = {});
std::string writePackage(const visio::Document& document, PackageKind kind, const MasterLookup& lookup = {});

// Once `written` is in the document's file, the document is that package's:
// its next save writes over what the file holds now.
void adoptWrittenPackage(visio::Document& document, WrittenPackage written);

}  // namespace cabledraw::sim::vsdx
