// visio.json as the simulated drawing application loads it. A state it
// accepted, written back and loaded again, must write back the same.

#include <cstdint>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string_view>

#include "sim/clipboard.h"
#include "sim/visio/sim_visio.h"
#include "sim/state_text.h"

using namespace cabledraw;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::unique_ptr<sim::SimVisio> visio;
    try {
        const auto state = sim::parseStateText({reinterpret_cast<const char*>(data), size}, "visio.json");
        visio = sim::SimVisio::fromJson(state, std::make_shared<sim::Clipboard>());
    } catch (const std::exception&) {
        return 0;  // refused with a reason: what a reader of outside input should do
    }
    const auto written = visio->toJson();
    const auto again = sim::SimVisio::fromJson(sim::parseStateText(written.dump(2), "visio.json"),
                                               std::make_shared<sim::Clipboard>());
    if (again->toJson() != written) std::abort();
    return 0;
}
