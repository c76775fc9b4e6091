#pragma once
// The combo boxes of the control table are a third of an inch wide; the
// style's own drop-down button leaves their edit field room for one digit
// ("25" showed as "5", "-2" touched the arrow). This style gives the
// button a narrow fixed width and the field the rest.

#include <QProxyStyle>

namespace cabledraw::qt {

class NarrowComboStyle : public QProxyStyle {
public:
    // The drop-down button's width in pixels.
    static constexpr int kArrowWidth = 11;

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override;
};

}  // namespace cabledraw::qt
