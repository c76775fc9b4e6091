#pragma once
// The child window of each kind of control: its window class and styles.
// Check boxes and option buttons show what the model says; the model, not
// the button, decides their next state.

#include <windows.h>

#include "app/control_table.h"

namespace cabledraw::win32 {

// Creates the control's window at `place` (client coordinates of `parent`)
// with the font `font`, its caption, and for a combo box its list. Returns
// null when the system refuses.
HWND createControlWindow(const app::ControlEntry& tableRow, HWND parent, const RECT& place, int id, HFONT font);

// Moves the control's window to `place` with the font `font`, as when it
// was created there: for a new resolution of its monitor.
void placeControlWindow(const app::ControlEntry& tableRow, HWND window, const RECT& place, HFONT font);

}  // namespace cabledraw::win32
