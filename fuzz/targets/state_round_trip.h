#pragma once
// A state file as a simulated application loads it: one it accepted,
// written back and loaded again, must write back the same.

#include <cstdint>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string_view>

#include "sim/clipboard.h"
#include "sim/state_text.h"

namespace cabledraw::fuzz {

template <class Application>
int stateRoundTrip(const std::uint8_t* data, std::size_t size, const char* fileName) {
    std::unique_ptr<Application> application;
    try {
        const auto state = sim::parseStateText({reinterpret_cast<const char*>(data), size}, fileName);
        application = Application::fromJson(state, std::make_shared<sim::Clipboard>());
    } catch (const std::exception&) {
        return 0;  // refused with a reason: what a reader of outside input should do
    }
    const auto written = application->toJson();
    const auto again =
        Application::fromJson(sim::parseStateText(written.dump(2), fileName), std::make_shared<sim::Clipboard>());
    if (again->toJson() != written) std::abort();
    return 0;
}

}  // namespace cabledraw::fuzz
