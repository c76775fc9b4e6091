#include "frontends/qt/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

namespace cabledraw::qt {

QtTranslations::QtTranslations()
    : loaded_(translator_.load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"), QStringLiteral("_"),
                               QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    if (loaded_) QCoreApplication::installTranslator(&translator_);
}

QtTranslations::~QtTranslations() {
    if (loaded_) QCoreApplication::removeTranslator(&translator_);
}

}  // namespace cabledraw::qt
