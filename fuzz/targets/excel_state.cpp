// excel.json as the simulated spreadsheet application loads it.

#include "sim/json/excel_json.h"
#include "state_round_trip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace cabledraw::sim;
    return cabledraw::fuzz::stateRoundTrip(data, size, "excel.json", json::excelFromJson, json::excelToJson);
}
