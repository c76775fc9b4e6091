// excel.json as the simulated spreadsheet application loads it. A state it
// accepted, written back and loaded again, must write back the same.

#include <cstdint>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string_view>

#include "sim/clipboard.h"
#include "sim/excel/sim_excel.h"
#include "sim/state_text.h"

using namespace cabledraw;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::unique_ptr<sim::SimExcel> excel;
    try {
        const auto state = sim::parseStateText({reinterpret_cast<const char*>(data), size}, "excel.json");
        excel = sim::SimExcel::fromJson(state, std::make_shared<sim::Clipboard>());
    } catch (const std::exception&) {
        return 0;  // refused with a reason: what a reader of outside input should do
    }
    const auto written = excel->toJson();
    const auto again = sim::SimExcel::fromJson(sim::parseStateText(written.dump(2), "excel.json"),
                                               std::make_shared<sim::Clipboard>());
    if (again->toJson() != written) std::abort();
    return 0;
}
