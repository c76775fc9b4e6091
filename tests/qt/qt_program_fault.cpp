// The window's last handler: a fault of the program that leaves a button's
// handler is told on the error stream and in a message box, and ends the
// run with its own status; a failure the user or the machine caused is no
// fault and passes on.

#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <sstream>
#include <stdexcept>

#include "app/form_model.h"
#include "errors/error.h"
#include "frontends/qt/fault_catching_application.h"
#include "frontends/qt/main_window.h"
#include "session/program_fault.h"

using cabledraw::qt::FaultCatchingApplication;

// Covers both places a fault can surface: in a handler run by the event loop, and in a function
// passed to guarded() with no loop running.
class ProgramFault : public QObject {
    Q_OBJECT

private slots:
    void aFaultInAHandlerIsShownAndEndsTheEventLoop() {
        std::ostringstream err;
        // QApplication keeps a reference to argc and uses argv for as long as it lives, so these
        // locals are declared before it and outlast it.
        int argc = 1;
        char program[] = "qt_program_fault";
        char* argv[] = {program, nullptr};
        FaultCatchingApplication application(argc, argv, err);
        cabledraw::app::FormModel model;
        cabledraw::qt::MainWindow window(model, [](const std::string&) { throw std::out_of_range("no row 7"); });
        window.show();
        QString shown;
        // The inner timer is set before the press because the message box runs a loop of its own
        // and holds up this handler until it is closed. The timer fires inside that loop, reads
        // the text and clicks OK; set after the press, it would come too late.
        QTimer::singleShot(0, [&] {
            QTimer::singleShot(0, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (!box) return;
                shown = box->text();
                box->button(QMessageBox::Ok)->click();
            });
            window.press("Command3");
        });
        // Nothing here calls quit: the loop ends because of the fault, and exec() returns the
        // fault's status.
        QCOMPARE(QApplication::exec(), cabledraw::session::kProgramFaultStatus);
        QVERIFY2(shown.startsWith("Внутренняя ошибка программы") && shown.endsWith("no row 7"), qPrintable(shown));
        QCOMPARE(QString::fromStdString(err.str()), QString("cabledraw: internal error: no row 7\n"));
    }

    void aFaultBeforeTheEventLoopEndsTheRunAndAFailureOfTheFamilyPassesOn() {
        std::ostringstream err;
        int argc = 1;
        char program[] = "qt_program_fault";
        char* argv[] = {program, nullptr};
        FaultCatchingApplication application(argc, argv, err);
        // An errors::Error comes out of guarded() unchanged, with nothing written to the stream,
        // so no timer is needed here to close a box.
        QVERIFY_THROWS_EXCEPTION(cabledraw::errors::Error, application.guarded([]() -> int {
            throw cabledraw::errors::Error(cabledraw::errors::Kind::InUse, "the office /o is in use");
        }));
        QCOMPARE(QString::fromStdString(err.str()), QString());

        // Queued before guarded() is called, since the box blocks there; its own loop is what lets
        // the timer fire.
        QTimer::singleShot(0, [] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box) box->button(QMessageBox::Ok)->click();
        });
        // The function never returns a number, so the status comes from guarded() itself.
        QCOMPARE(application.guarded([]() -> int { throw std::logic_error("a broken invariant"); }),
                 cabledraw::session::kProgramFaultStatus);
        QCOMPARE(QString::fromStdString(err.str()), QString("cabledraw: internal error: a broken invariant\n"));
    }
};

// No application is created by the macro, because each test builds its own and only one may exist
// at a time.
QTEST_APPLESS_MAIN(ProgramFault)
#include "qt_program_fault.moc"
