#include "frontends/qt/window_font.h"

#include <QApplication>
#include <QFont>

namespace cabledraw::qt {

void useWindowFont() {
    QFont font = QApplication::font();
    font.setPointSizeF(8);
    font.setStretch(QFont::Condensed);
    QApplication::setFont(font);
}

}  // namespace cabledraw::qt
