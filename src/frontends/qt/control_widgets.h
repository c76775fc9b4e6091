#pragma once
// One widget for one row of the control table, placed at its twips
// geometry inside `parent` and fixed there. Text and combo boxes start
// empty: their text is state, shown from the form model.

#include "app/control_table.h"

class QWidget;

namespace cabledraw::qt {

struct Resolution {
    int logicalDpiX;
    int logicalDpiY;
};

// A QLabel, QLineEdit, QGroupBox, QPushButton, CheckBox, QRadioButton or
// editable QComboBox, by the control's kind, named after the control.
QWidget* createControlWidget(const app::ControlEntry& tableRow, QWidget* parent, Resolution resolution);

}  // namespace cabledraw::qt
