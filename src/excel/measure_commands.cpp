#include "excel/control_parameters.h"
#include "excel/workbook_command.h"
#include "excel/workbook_commands.h"

namespace cabledraw::excel {

namespace {

// Steps 2 and 3 of both commands: the table's sheet, then its header row.
HeaderScan measureTable(ExcelSurface& excel, app::Form1& form, const platform::NumberLocale& locale,
                        commands::StepRunner& steps) {
    excel.selectSheet(form.controls.text("Text2"));
    excel.selectRange("A1");
    return scanTableHeader(excel, form.controls, locale, steps);
}

}  // namespace

void Command7_Click(app::Form1& form, platform::Platform& platform) {
    runWorkbookCommand("Command7", form, platform, [&](ExcelSurface& excel, commands::StepRunner& steps) {
        const platform::NumberLocale& locale = platform.numberLocale();
        const HeaderScan scan = measureTable(excel, form, locale, steps);
        form.controls.setText("Text1", locale.format(scan.tableWidth));
    });
}

void Command10_Click(app::Form1& form, platform::Platform& platform) {
    runWorkbookCommand("Command10", form, platform, [&](ExcelSurface& excel, commands::StepRunner& steps) {
        const platform::NumberLocale& locale = platform.numberLocale();
        const HeaderScan scan = measureTable(excel, form, locale, steps);
        fitWidths(excel, widthFittingParameters(form.controls, locale), steps, scan);
        platform.showMessage("подобрано");
    });
}

}  // namespace cabledraw::excel
