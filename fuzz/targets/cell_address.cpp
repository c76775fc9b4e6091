// Cell and range addresses as Range(address) reads them, and formula texts
// as a fill moves them. An address read must read back from the address
// written for it.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "sim/excel/cell_address.h"
#include "sim/excel/formula_references.h"

using namespace cabledraw::sim::excel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto cell = parseCell(text)) {
        if (parseCell(cellAddress(*cell)) != cell) std::abort();
    }
    if (const auto block = parseBlock(text)) {
        if (parseBlock(blockAddress(*block)) != block) std::abort();
        if (parseBlock(rangeAddress(*block)) != block) std::abort();
    }
    if (isAcceptedFormula(text)) {
        (void)formulaMovedBy(text, 1, 1);
        (void)formulaMovedBy(text, -cabledraw::automation::kSheetRows, cabledraw::automation::kSheetColumns);
    }
    return 0;
}
