#pragma once
// What a state file's entry held that the model keeps in no form of its
// own (keys it does not know, a link or a block as written), kept as JSON
// on the model's object to be written back as it was.

#include <memory>

#include <nlohmann/json.hpp>

#include "sim/kept_entry.h"

namespace cabledraw::sim::json {

// Null when `entry` is empty: nothing to keep.
std::shared_ptr<const KeptEntry> keep(nlohmann::json entry);
// What `keep` kept; null when nothing was, or another back end kept it.
const nlohmann::json* kept(const std::shared_ptr<const KeptEntry>& entry);

}  // namespace cabledraw::sim::json
