#pragma once
// The simulated Visio loaded from visio.json and written back to it, or
// started with no document open.

#include <memory>

#include <nlohmann/json.hpp>

#include "sim/clipboard.h"
#include "sim/visio/sim_visio.h"

namespace cabledraw::sim::json {

// Running with the documents of `state` open; its Documents.Add takes JSON
// drawing templates too. Fails with OfficeStateError when `state` is not a
// valid visio.json.
std::unique_ptr<SimVisio> visioFromJson(const nlohmann::json& state, std::shared_ptr<Clipboard> clipboard);
// Running with no document open (its documents come from files); its
// Documents.Add takes JSON drawing templates too, as visio.json's does.
std::unique_ptr<SimVisio> emptyVisio(std::shared_ptr<Clipboard> clipboard);
// The whole state, in the form of visio.json.
nlohmann::json visioToJson(const SimVisio& visio);

}  // namespace cabledraw::sim::json
