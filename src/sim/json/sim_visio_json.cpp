/*
 * Starts a SimVisio from a state read from JSON or from an empty one, and writes its state back as
 * JSON. Both ways of starting go through visioWith, so neither can miss the reader for JSON
 * templates.
 */
#include "sim/json/sim_visio_json.h"

#include "sim/json/drawing_template_json.h"
#include "sim/json/visio_state_json.h"

namespace cabledraw::sim::json {

namespace {

std::unique_ptr<SimVisio> visioWith(visio::VisioState state, std::shared_ptr<Clipboard> clipboard) {
    auto visio = SimVisio::withState(std::move(state), std::move(clipboard));
    visio->readJsonTemplatesWith(readDrawingTemplate);
    return visio;
}

}  // namespace

std::unique_ptr<SimVisio> visioFromJson(const nlohmann::json& state, std::shared_ptr<Clipboard> clipboard) {
    return visioWith(readVisioState(state), std::move(clipboard));
}

std::unique_ptr<SimVisio> emptyVisio(std::shared_ptr<Clipboard> clipboard) {
    // The braces make a default VisioState; no JSON is read.
    return visioWith({}, std::move(clipboard));
}

nlohmann::json visioToJson(const SimVisio& visio) { return writeVisioState(visio.state()); }

}  // namespace cabledraw::sim::json
