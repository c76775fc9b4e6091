#pragma once
// The drawing side: each Visio member and behaviour the layout uses, tried
// in the active drawing, which is the run's scratch drawing, and the
// clipboard between the scratch workbook and it.

#include "automation/dispatch.h"
#include "drawing/visio_surface.h"
#include "office_check/check_log.h"
#include "platform/clipboard_text.h"

namespace cabledraw::office_check {

// Pages, naming, showing a page, the stencil's masters and the drops.
void checkPagesAndMasters(automation::Dispatch& vis, drawing::VisioSurface& visio, CheckLog& log);

// Copy in Excel and paste in Visio, the pasted shape, its placement, the
// header height's formula and the deletion of pasted blocks. Expects the
// scratch sheet filled by fillTable; `clipboard` (none: not read) is the
// one the applications copy through.
void checkPastedBlocks(const automation::DispatchPtr& exl, automation::Dispatch& vis, drawing::VisioSurface& visio,
                       platform::ClipboardText* clipboard, CheckLog& log);

}  // namespace cabledraw::office_check
