// visio.json as the simulated drawing application loads it.

#include "sim/visio/sim_visio.h"
#include "state_round_trip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return cabledraw::fuzz::stateRoundTrip<cabledraw::sim::SimVisio>(data, size, "visio.json");
}
