#include "sim/json/sim_visio_json.h"

#include "sim/json/drawing_template_json.h"
#include "sim/json/visio_state_json.h"

namespace cabledraw::sim::json {

std::unique_ptr<SimVisio> visioFromJson(const nlohmann::json& state, std::shared_ptr<Clipboard> clipboard) {
    auto visio = SimVisio::withState(readVisioState(state), std::move(clipboard));
    visio->readJsonTemplatesWith(readDrawingTemplate);
    return visio;
}

nlohmann::json visioToJson(const SimVisio& visio) { return writeVisioState(visio.state()); }

}  // namespace cabledraw::sim::json
