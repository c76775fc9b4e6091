#include "frontends/qt/narrow_combo_style.h"

#include <QStyleOptionComplex>

namespace cabledraw::qt {

QRect NarrowComboStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                                       const QWidget* widget) const {
    if (control != CC_ComboBox || (part != SC_ComboBoxArrow && part != SC_ComboBoxEditField))
        return QProxyStyle::subControlRect(control, option, part, widget);
    const QRect frame = option->rect.adjusted(1, 1, -1, -1);
    const QRect arrow(frame.right() - kArrowWidth + 1, frame.top(), kArrowWidth, frame.height());
    const QRect field(frame.left() + 1, frame.top(), frame.width() - kArrowWidth - 1, frame.height());
    return visualRect(option->direction, option->rect, part == SC_ComboBoxArrow ? arrow : field);
}

}  // namespace cabledraw::qt
