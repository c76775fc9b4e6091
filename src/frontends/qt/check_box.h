#pragma once
// A check box with the three values 0 (not ticked), 1 (ticked) and 2
// (greyed). A click leaves the value alone: the form model decides what
// the click makes of it, and the box shows that.

#include <QCheckBox>

namespace cabledraw::qt {

class CheckBox : public QCheckBox {
    Q_OBJECT

public:
    using QCheckBox::QCheckBox;

    int value() const;
    // Values other than 0, 1 and 2 show as not ticked.
    void setValue(int value);

protected:
    // Does nothing: the value a click leaves is the model's to decide.
    void nextCheckState() override;
};

}  // namespace cabledraw::qt
