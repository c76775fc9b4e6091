#pragma once
// "Нарисовать": the table of the running Excel laid out as pages of the
// running Visio drawing.

#include "app/form1.h"
#include "platform/platform.h"

namespace cabledraw::drawing {

// Attaches Visio (form.vis) and Excel (form.exl), selects the sheet named in
// Text2 and its cell "A1", runs the header scan, the width fitting when
// Check2 is ticked, and then the page layout. A step that fails is skipped
// and the command goes on, inside the scan and the fitting too; each skipped
// step is recorded without being shown. A layout that stops before its end
// is reported once, shown, with the step and the application's description.
// With Check3 at 1 the layout's last page takes the sheets named in Text7
// and Text8, under the skip rule too.
void Command2_Click(app::Form1& form, platform::Platform& platform);

// Whether the mode the option buttons choose draws on the active drawing
// (insert and update mode) rather than on a new one.
bool drawsOnActiveDrawing(const app::FormModel& controls);

}  // namespace cabledraw::drawing
