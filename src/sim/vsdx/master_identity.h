#pragma once
// What Visio's stencils give each master beside its name: the GUIDs that
// find it again across documents (BaseID, for the master whatever its
// edits) and within one (UniqueID, for this version of it), and the icon
// its stencil window shows.

#include <string>
#include <string_view>

#include "sim/visio/visio_state.h"

namespace cabledraw::sim::vsdx {

// A GUID in braces ("{8C3F...}") derived from `seed` alone, so that a
// build makes the same one each time.
std::string guidOf(std::string_view seed);

// A 32 × 32 icon (.ico, 32-bit) of the master's outline, base64 as a
// Master's Icon element holds it.
std::string masterIcon(const visio::Master& master);

}  // namespace cabledraw::sim::vsdx
