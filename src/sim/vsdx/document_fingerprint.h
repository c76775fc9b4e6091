#pragma once
// Whether a drawing changed since it was saved, told without writing it:
// a digest of everything of the document that its package is written from.

#include <cstddef>

#include "sim/visio/visio_state.h"

namespace cabledraw::sim::vsdx {

std::size_t documentFingerprint(const visio::Document& document);

}  // namespace cabledraw::sim::vsdx
