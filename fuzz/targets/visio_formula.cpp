// A Visio cell formula as the simulated drawing application evaluates it,
// with the cells a shape has to refer to.

#include <cstdint>
#include <optional>
#include <string_view>

#include "sim/visio/formula.h"

using namespace cabledraw::sim::visio;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const CellReference cells = [](std::string_view name) -> std::optional<double> {
        if (name == "Width") return 2.5;
        if (name == "Height") return 0.0;
        return std::nullopt;
    };
    try {
        (void)evaluateFormula({reinterpret_cast<const char*>(data), size}, cells);
    } catch (const FormulaError&) {
    }
    return 0;
}
