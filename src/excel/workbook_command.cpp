#include "excel/workbook_command.h"

#include <string>

#include "app/control_table.h"
#include "errors/error.h"

namespace cabledraw::excel {

void runWorkbookCommand(std::string_view button, app::Form1& form, platform::Platform& platform,
                        const std::function<void(ExcelSurface&, commands::StepRunner&)>& body) {
    commands::StepRunner steps = commands::StepRunner::stopAtFirst();
    try {
        form.exl = platform.attach("Excel.Application");
        ExcelSurface excel(form.exl);
        body(excel, steps);
    } catch (const errors::Error& failure) {
        const std::string& caption = app::controlEntry(button).caption;
        platform.reportFailure(caption + ": " + failure.what(), "Команда «" + caption + "» не выполнена до конца.\n\n", failure);
    }
}

}  // namespace cabledraw::excel
