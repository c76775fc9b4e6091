// visio.json as the simulated drawing application loads it.

#include "sim/json/sim_visio_json.h"
#include "state_round_trip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace cabledraw::sim;
    return cabledraw::fuzz::stateRoundTrip(data, size, "visio.json", json::visioFromJson, json::visioToJson);
}
