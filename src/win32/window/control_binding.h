#pragma once
// One control window and its state in the form model, both ways: the
// model's state shown in the window, and the user's edits and clicks handed
// to the model, whose reactions (Check1_Click, the option group) then run.

#include <windows.h>

#include "app/form_model.h"

namespace cabledraw::win32 {

// Shows the model's state of `tableRow` (text, check, selection, enabled). A
// text that is already shown is left alone, so a user's caret stays.
void showState(HWND control, const app::ControlEntry& tableRow, const app::FormModel& model);

// Hands a notification (`code` of WM_COMMAND) of the control to the model.
void forwardNotification(HWND control, const app::ControlEntry& tableRow, WORD code, app::FormModel& model);

// The window's text as UTF-8.
std::string windowText(HWND window);

}  // namespace cabledraw::win32
