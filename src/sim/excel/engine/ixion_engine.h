#pragma once
// The formula engine of the simulated Excel on Linux: libixion, the
// formula engine that comes with Debian.

#include <memory>

#include "sim/excel/formula_engine.h"

namespace cabledraw::sim::excel::engine {

std::shared_ptr<FormulaEngine> makeIxionEngine();

}  // namespace cabledraw::sim::excel::engine
