#pragma once
// What every workbook command shares: attaching to the running Excel and
// the stop-at-first failure rule with its one report.

#include <functional>
#include <string_view>

#include "app/form1.h"
#include "excel/excel_surface.h"
#include "commands/step_runner.h"
#include "platform/platform.h"

namespace cabledraw::excel {

// Runs `body` on a surface over a fresh attach of "Excel.Application"
// (held in form.exl; a failed attach leaves form.exl as it was). A failure
// ends the command where it happens and is reported once as
// "<caption of `button`>: <description>", shown.
void runWorkbookCommand(std::string_view button, app::Form1& form, platform::Platform& platform,
                        const std::function<void(ExcelSurface&, commands::StepRunner&)>& body);

}  // namespace cabledraw::excel
