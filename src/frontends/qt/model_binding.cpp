#include "frontends/qt/model_binding.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>

#include "frontends/qt/check_box.h"

namespace cabledraw::qt {

void forwardEdits(QWidget* widget, const app::ControlEntry& tableRow, app::FormModel& model) {
    using K = app::ControlKind;
    const std::string& name = tableRow.name;
    switch (tableRow.kind) {
        case K::TextBox:
            QObject::connect(static_cast<QLineEdit*>(widget), &QLineEdit::textEdited, widget,
                             [&model, name](const QString& text) { model.setText(name, text.toStdString()); });
            break;
        case K::ComboBox:
            // Typing and picking from the list both change the edit text.
            QObject::connect(static_cast<QComboBox*>(widget), &QComboBox::editTextChanged, widget,
                             [&model, name](const QString& text) { model.setText(name, text.toStdString()); });
            break;
        case K::CheckBox: {
            auto* box = static_cast<CheckBox*>(widget);
            QObject::connect(box, &CheckBox::clicked, box, [&model, &tableRow, box] {
                model.clickCheck(tableRow.name);
                showState(box, tableRow, model);
            });
            break;
        }
        case K::OptionButton: {
            // A click selects, also on a selected button: without Qt's own
            // exclusivity the click toggled it, and the model may not change.
            auto* option = static_cast<QRadioButton*>(widget);
            QObject::connect(option, &QRadioButton::clicked, option, [&model, &tableRow, option] {
                model.setSelected(tableRow.name, true);
                showState(option, tableRow, model);
            });
            break;
        }
        case K::Label:
        case K::Frame:
        case K::Button: break;
    }
}

void showState(QWidget* widget, const app::ControlEntry& tableRow, const app::FormModel& model) {
    using K = app::ControlKind;
    const QSignalBlocker blocker(widget);
    switch (tableRow.kind) {
        case K::TextBox: {
            auto* edit = static_cast<QLineEdit*>(widget);
            const QString text = QString::fromStdString(model.text(tableRow.name));
            // Setting the same text would move the cursor of a user typing.
            if (edit->text() == text) break;
            edit->setText(text);
            // A text wider than its box shows its beginning, not its end;
            // so do the combo boxes.
            edit->setCursorPosition(0);
            break;
        }
        case K::ComboBox: {
            auto* combo = static_cast<QComboBox*>(widget);
            const QString text = QString::fromStdString(model.text(tableRow.name));
            if (combo->currentText() == text) break;
            // The list's current entry follows the text, so the arrow keys
            // and the drop-down start from it.
            const int entry = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
            combo->setCurrentIndex(entry);
            if (entry < 0) combo->setEditText(text);
            combo->lineEdit()->setCursorPosition(0);
            break;
        }
        case K::CheckBox: static_cast<CheckBox*>(widget)->setValue(model.check(tableRow.name)); break;
        case K::OptionButton: static_cast<QRadioButton*>(widget)->setChecked(model.selected(tableRow.name)); break;
        case K::Label:
        case K::Frame:
        case K::Button: break;
    }
    widget->setEnabled(model.enabled(tableRow.name));
}

}  // namespace cabledraw::qt
