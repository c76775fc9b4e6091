#pragma once
// The two directions between a control's widget and its state in the form
// model. User edits go through the model's setters, so its reactions run;
// the model's state is shown with the widget's signals blocked, so showing
// never echoes back as an edit.

#include "app/control_table.h"
#include "app/form_model.h"

class QWidget;

namespace cabledraw::qt {

// Forwards the user's edits of `widget` (made by createControlWidget for
// `tableRow`) to `model`. Labels, frames and buttons have no state to forward.
void forwardEdits(QWidget* widget, const app::ControlEntry& tableRow, app::FormModel& model);

// Shows the model's state of the control: its value and whether it is enabled.
void showState(QWidget* widget, const app::ControlEntry& tableRow, const app::FormModel& model);

}  // namespace cabledraw::qt
