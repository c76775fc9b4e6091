#include "sim/excel/formula_engine.h"
#include "sim/excel/sheet.h"

namespace cabledraw::sim::excel {

namespace {

bool lacksValues(const Sheet& sheet) {
    for (const Sheet::CellTexts* texts : {&sheet.cells, &sheet.arrays})
        for (const auto& [cell, text] : *texts)
            if (text.size() > 1 && text.front() == '=' && !sheet.values.contains(cell) &&
                !sheet.refusedValues.contains(cell))
                return true;
    return false;
}

bool anyChanged(const Workbook& workbook) {
    for (const auto& sheet : workbook.sheets)
        if (!sheet->changedBlocks.empty()) return true;
    return false;
}

}  // namespace

void updateValues(Workbook& workbook) {
    if (workbook.calculated && !anyChanged(workbook)) return;
    bool needed = workbook.engine && anyChanged(workbook);
    for (size_t i = 0; workbook.engine && i < workbook.sheets.size() && !needed; ++i)
        needed = lacksValues(*workbook.sheets[i]);
    if (needed) {
        for (FormulaEngine::Result& result : workbook.engine->calculate(workbook)) {
            Sheet& sheet = *workbook.sheets.at(result.sheet);
            if (result.refused) {
                sheet.values.erase(result.cell);
                sheet.refusedValues[result.cell] = std::move(result.shown);
            } else {
                sheet.refusedValues.erase(result.cell);
                // Results come in the order of their cells: a new sheet's go in at its end.
                sheet.values.insert_or_assign(sheet.values.end(), result.cell, std::move(result.shown));
            }
        }
    }
    for (const auto& sheet : workbook.sheets) sheet->changedBlocks.clear();
    workbook.calculated = true;
}

}  // namespace cabledraw::sim::excel
