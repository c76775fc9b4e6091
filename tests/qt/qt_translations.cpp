// Qt's own dialogs speak Russian, as the window does, on any desktop.

#include <QFileDialog>
#include <QTest>

#include "frontends/qt/qt_translations.h"

class Translations : public QObject {
    Q_OBJECT

private slots:
    void qtsFileDialogIsInRussian() {
        const QString english = QStringLiteral("Look in:");
        // With no translator installed, translate() hands back its source text, so this pins the
        // starting state.
        QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), english);
        {
            // The translation lasts as long as this object: the scope's end must bring the English
            // text back.
            const cabledraw::qt::QtTranslations translations;
            QVERIFY(translations.loaded());
            QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Перейти к:"));
        }
        QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), english);
    }
};

QTEST_MAIN(Translations)
#include "qt_translations.moc"
