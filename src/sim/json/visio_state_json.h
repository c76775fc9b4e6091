#pragma once
// visio.json in and out: the documents of the running drawing application
// and what its window shows. A master's or a shape's entry is written back
// as it was read, unless the program changed what the model holds of it.

#include <nlohmann/json.hpp>

#include "sim/visio/visio_state.h"

namespace cabledraw::sim::json {

// Fails with OfficeStateError, naming the fault, when `json` is not a valid
// visio.json (formulas that do not parse included).
visio::VisioState readVisioState(const nlohmann::json& json);
// Leaves out the documents read from files, and then the active drawing
// when it is one of them.
nlohmann::json writeVisioState(const visio::VisioState& state);

}  // namespace cabledraw::sim::json
