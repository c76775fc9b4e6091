#pragma once
// A state file as a simulated application loads it: one it accepted,
// written back and loaded again, must write back the same.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include <nlohmann/json.hpp>

#include "errors/error.h"
#include "sim/clipboard.h"
#include "sim/json/state_text.h"

namespace cabledraw::fuzz {

// `load` makes the application of a state, `write` gives its state back.
template <class Load, class Write>
int stateRoundTrip(const std::uint8_t* data, std::size_t size, const char* fileName, Load load, Write write) {
    decltype(load(nlohmann::json(), std::shared_ptr<sim::Clipboard>())) application;
    try {
        const auto state = sim::json::parseStateText({reinterpret_cast<const char*>(data), size}, fileName);
        application = load(state, std::make_shared<sim::Clipboard>());
    } catch (const errors::Error&) {
        return 0;  // refused with a reason: what a reader of outside input should do
    }
    const auto written = write(*application);
    const auto again = load(sim::json::parseStateText(written.dump(2), fileName), std::make_shared<sim::Clipboard>());
    if (write(*again) != written) std::abort();
    return 0;
}

}  // namespace cabledraw::fuzz
