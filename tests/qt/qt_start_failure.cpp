// A window run that cannot start tells the user in a box, not only on stderr.

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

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
        cabledraw::qt::showStartFailure(1, argv, "journal.xlsx: not a zip package (a binary .xls?)");
        QCOMPARE(title, QString("cabledraw"));
        QCOMPARE(text, QString("journal.xlsx: not a zip package (a binary .xls?)"));
    }
};

QTEST_MAIN(StartFailure)
#include "qt_start_failure.moc"
