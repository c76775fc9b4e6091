// Formula texts as the engine takes them from a file or a caller: as an
// ordinary formula and as a one-cell array formula beside a few cells of
// data, calculated, changed and calculated again. Every formula ends with
// a value or an error value; none is left without one.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "sim/excel/engine/ixion_engine.h"
#include "sim/excel/formula_engine.h"
#include "sim/excel/sheet.h"

using namespace cabledraw::sim::excel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0 || size > 20000) return 0;
    const std::string text = "=" + std::string(reinterpret_cast<const char*>(data), size);
    Workbook workbook;
    workbook.engine = engine::makeIxionEngine();
    for (const char* name : {"cab", "tab"}) {
        auto sheet = std::make_shared<Sheet>();
        sheet->name = name;
        workbook.sheets.push_back(sheet);
    }
    Sheet& cab = *workbook.sheets[0];
    cab.setFormula({1, 1}, "1");
    cab.setFormula({2, 1}, "a");
    cab.setFormula({3, 1}, "TRUE");
    cab.setFormula({1, 2}, text);
    cab.setArrayFormula({2, 2}, text);
    workbook.sheets[1]->setFormula({1, 1}, "=cab!B1");
    updateValues(workbook);
    cab.setFormula({1, 1}, "2");
    updateValues(workbook);
    for (const Cell cell : {Cell{1, 2}, Cell{2, 2}})
        if (!cab.values.contains(cell) && !cab.refusedValues.contains(cell)) std::abort();
    return 0;
}
