// A window run that cannot start tells the user in a box, not only on stderr.

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "errors/error.h"
#include "frontends/qt/start_failure.h"

class StartFailure : public QObject {
    Q_OBJECT

private slots:
    void theReasonIsShownInTheWindowsMessageBox() {
        QString title;
        QString text;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            title = box->windowTitle();
            text = box->text();
            box->button(QMessageBox::Ok)->click();
        });
        char program[] = "qt_start_failure";
        char* argv[] = {program, nullptr};
        using cabledraw::errors::Error;
        const Error binary(cabledraw::errors::Kind::BadFile, "it is a binary workbook (.xls), not a .xlsx: save it as .xlsx first",
                           {.instead = cabledraw::errors::Facts::Instead::BinaryWorkbook});
        cabledraw::qt::showStartFailure(1, argv, Error("journal.xlsx", binary, cabledraw::errors::Facts::Noun::Workbook));
        QCOMPARE(title, QString("cabledraw"));
        // In the window's words, the file named.
        QCOMPARE(text, QString("Работа не начата.\n\njournal.xlsx: это книга .xls, а не .xlsx: сохраните её как .xlsx и "
                               "откройте снова"));
    }
};

QTEST_MAIN(StartFailure)
#include "qt_start_failure.moc"
