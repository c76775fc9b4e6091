#pragma once
// A document of the simulated Visio as a drawing package (.vsdx), stencil
// (.vssx) or template (.vstx): its pages with their names and sizes, each
// master's instance referring to its master (the masters copied into the
// drawing), each shape we made with every cell's value in inches beside
// its formula, and the page fields' texts written into each page's texts,
// for readers that evaluate neither formulas nor fields.

#include <functional>
#include <memory>
#include <string>

#include "sim/visio/visio_state.h"

namespace cabledraw::sim::vsdx {

enum class PackageKind { Drawing, Stencil, Template };

// The master an instance names, when the drawing has no copy of it (a
// drawing of visio.json, whose masters live in the open stencils).
using MasterLookup = std::function<std::shared_ptr<const visio::Master>(const std::string& name)>;

// The package's bytes. A document read from a package is written over
// that package: parts the program did not change keep their bytes. Fails
// with std::runtime_error when a shape's cells do not evaluate or a master
// an instance names is nowhere.
std::string writePackage(visio::Document& document, PackageKind kind, const MasterLookup& lookup = {});

}  // namespace cabledraw::sim::vsdx
