// excel.json as the simulated spreadsheet application loads it.

#include "sim/excel/sim_excel.h"
#include "state_round_trip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return cabledraw::fuzz::stateRoundTrip<cabledraw::sim::SimExcel>(data, size, "excel.json");
}
