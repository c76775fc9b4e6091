#include "frontends/qt/control_widgets.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "frontends/qt/check_box.h"
#include "frontends/qt/twips.h"

namespace cabledraw::qt {

namespace {

QString qtText(const std::string& text) { return QString::fromStdString(text); }

QWidget* createByKind(const app::ControlEntry& tableRow, QWidget* parent) {
    using K = app::ControlKind;
    switch (tableRow.kind) {
        case K::Label: {
            auto* label = new QLabel(qtText(tableRow.caption), parent);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            return label;
        }
        case K::TextBox: return new QLineEdit(parent);
        case K::Frame: return new QGroupBox(qtText(tableRow.caption), parent);
        case K::Button: {
            auto* button = new QPushButton(qtText(tableRow.caption), parent);
            // Enter on the focused button presses it, as Space does.
            button->setAutoDefault(true);
            return button;
        }
        case K::CheckBox: return new CheckBox(qtText(tableRow.caption), parent);
        case K::OptionButton: {
            auto* option = new QRadioButton(qtText(tableRow.caption), parent);
            // The model keeps the group exclusive and may leave none selected.
            option->setAutoExclusive(false);
            return option;
        }
        case K::ComboBox: {
            auto* combo = new QComboBox(parent);
            combo->setEditable(true);
            // The list only offers values: typed text is neither added to it
            // nor completed from it.
            combo->setInsertPolicy(QComboBox::NoInsert);
            combo->setCompleter(nullptr);
            for (const auto& entry : tableRow.list) combo->addItem(qtText(entry));
            return combo;
        }
    }
    return nullptr;
}

}  // namespace

QWidget* createControlWidget(const app::ControlEntry& tableRow, QWidget* parent, Resolution resolution) {
    QWidget* widget = createByKind(tableRow, parent);
    widget->setObjectName(qtText(tableRow.name));
    const QRect rect = twipsToPixels(tableRow.rect, resolution.logicalDpiX, resolution.logicalDpiY);
    widget->setGeometry(rect);
    widget->setFixedSize(rect.size());
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        // A label tall enough for two lines wraps its caption, as "Объеденять
        // в столбце" must; a one-line label that wrapped would hide all but
        // its first word when the font is wider than the window was laid
        // out for, so it is cut at its right edge instead.
        label->setWordWrap(2 * rect.height() >= 3 * label->fontMetrics().lineSpacing());
    }
    return widget;
}

}  // namespace cabledraw::qt
