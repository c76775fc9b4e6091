// visio.json as the simulated drawing application loads it.

#include "sim/visio/sim_visio.h"
#include "state_round_trip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using cabledraw::sim::SimVisio;
    return cabledraw::fuzz::stateRoundTrip(
        data, size, "visio.json",
        [](const nlohmann::json& state, std::shared_ptr<cabledraw::sim::Clipboard> clipboard) {
            return SimVisio::fromJson(state, std::move(clipboard));
        },
        [](const SimVisio& visio) { return visio.toJson(); });
}
