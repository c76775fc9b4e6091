#pragma once
// The page layout: cuts the table of the active sheet into pages by row
// heights and lays them out in the running Visio drawing, each page with a
// frame, a title block, the table's header block and that page's rows, the
// blocks pasted as objects linked to the workbook.

#include <string>
#include <vector>

#include "automation/dispatch.h"
#include "commands/step_runner.h"
#include "excel/page_cutting.h"
#include "platform/number_text.h"
#include "platform/platform.h"

namespace cabledraw::drawing {

enum class LayoutMode {
    Create,  // a new drawing from the template
    Insert,  // the active drawing, pages added after its own
    Update,  // the drawing of an earlier run, its linked blocks replaced
};

struct LayoutParameters {
    excel::PageCuttingParameters cutting;
    LayoutMode mode = LayoutMode::Create;
    std::string templateName;  // in the program's folder
    int reservedPages = 0;     // pages left at the end with a frame and a title block
    platform::NumberText headerRows;   // rows 1 to this form the header block
    platform::NumberText columnCount;  // the table's columns, from A
    // The sheets whose used ranges fill the last reserved page, one block
    // below the other; an empty name stands for no sheet.
    std::vector<std::string> closingSheets;
};

// Relies on `excel` and `visio` holding the running applications and the
// table's sheet being active. Converts the parameters' texts when it needs
// the numbers. Ends with the message "операция завершена". The first step
// that fails ends the layout with a commands::StepFailure naming the step;
// everything done before it stays in both applications. The blocks of the
// closing sheets are pasted under `skipping`, the caller's rule for steps
// that may fail and be left out: a sheet that is missing or has nothing on
// it leaves its block out and the layout goes on.
void stran(const LayoutParameters& parameters, const automation::DispatchPtr& excel,
           const automation::DispatchPtr& visio, platform::Platform& platform, commands::StepRunner& skipping);

}  // namespace cabledraw::drawing
