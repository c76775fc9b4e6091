// Button presses: each reaches the handler by its control name under the
// busy cursor, Enter and Space press the focused button, and a close asked
// for by a handler ends the window once the handler returns.

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>

#include "app/control_table.h"
#include "app/form_model.h"
#include "errors/error.h"
#include "frontends/qt/main_window.h"
#include "frontends/qt/message_box.h"

using cabledraw::app::ControlKind;
using cabledraw::app::controlTable;
using cabledraw::app::FormModel;
using cabledraw::qt::MainWindow;

namespace {

struct ShownBox {
    QString title;
    QString text;
    int icon = -1;
    int buttons = 0;
};

// Answers the next modal message box with OK and tells what it showed.
void answerNextMessageBox(ShownBox& shown) {
    QTimer::singleShot(0, [&shown] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        shown = {box->windowTitle(), box->text(), box->icon(), static_cast<int>(box->standardButtons())};
        box->button(QMessageBox::Ok)->click();
    });
}

// Runs the event loop as the program does, `action` first; true when the
// loop ended because the last window closed, false after five seconds.
bool loopEndsByClosing(const std::function<void()>& action) {
    QApplication::setQuitOnLastWindowClosed(true);
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    timeout.start(5000);
    QTimer::singleShot(0, action);
    return QApplication::exec() == 0;
}

bool waitCursorShown() {
    const QCursor* cursor = QApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::WaitCursor;
}

}  // namespace

class WindowButtons : public QObject {
    Q_OBJECT

private slots:
    void focusStartsOnCommand1() {
        FormModel model;
        MainWindow window(model, [](const std::string&) {});
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QCOMPARE(QApplication::focusWidget(), window.control("Command1"));
    }

    void keyOnTheFocusedCloseButtonEndsTheWindow_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }
    void keyOnTheFocusedCloseButtonEndsTheWindow() {
        QFETCH(int, key);
        FormModel model;
        QStringList pressed;
        MainWindow* self = nullptr;
        MainWindow window(model, [&](const std::string& name) {
            pressed << QString::fromStdString(name);
            self->requestClose();
        });
        self = &window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        QVERIFY(loopEndsByClosing([&] { QTest::keyClick(window.windowHandle(), Qt::Key(key)); }));
        QCOMPARE(pressed, QStringList{"Command1"});
    }

    void everyButtonReportsItsName() {
        FormModel model;
        QStringList pressed;
        MainWindow window(model, [&](const std::string& name) { pressed << QString::fromStdString(name); });
        QStringList expected;
        for (const auto& tableRow : controlTable()) {
            if (tableRow.kind != ControlKind::Button) continue;
            expected << QString::fromStdString(tableRow.name);
            QTest::mouseClick(window.control(tableRow.name), Qt::LeftButton);
        }
        QCOMPARE(pressed, expected);
    }

    // A close asked for while the handler runs waits for it to finish.
    void closeDuringAHandlerWaitsForItsEnd() {
        FormModel model;
        MainWindow* self = nullptr;
        bool visibleAfterRequest = false;
        MainWindow window(model, [&](const std::string&) {
            self->requestClose();
            visibleAfterRequest = self->isVisible();
        });
        self = &window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::mouseClick(window.control("Command1"), Qt::LeftButton);
        QCOMPARE(visibleAfterRequest, true);
        QCOMPARE(window.isVisible(), false);
    }

    // The close box reaches the window while a long command repaints it
    // (its progress): the window closes once the command has ended.
    void closeBoxDuringAHandlerWaitsForItsEnd() {
        FormModel model;
        MainWindow* self = nullptr;
        bool visibleAfterCloseBox = false;
        MainWindow window(model, [&](const std::string&) {
            self->windowHandle()->close();
            self->showProgress("Строки таблицы: лист 1 из 2", 0, 2);
            visibleAfterCloseBox = self->isVisible();
        });
        self = &window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::mouseClick(window.control("Command2"), Qt::LeftButton);
        QCOMPARE(visibleAfterCloseBox, true);
        QCOMPARE(window.isVisible(), false);
    }

    void closeBoxEndsTheWindow() {
        FormModel model;
        MainWindow window(model, [](const std::string&) {});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(loopEndsByClosing([&] { window.windowHandle()->close(); }));
    }

    void handlerRunsUnderTheBusyCursor() {
        FormModel model;
        bool busy = false;
        MainWindow window(model, [&](const std::string&) { busy = waitCursorShown(); });
        QTest::mouseClick(window.control("Command7"), Qt::LeftButton);
        QCOMPARE(busy, true);
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    // A box a handler shows is answered with the normal pointer; the handler
    // is busy again after it.
    void messageBoxDuringAHandlerShowsTheNormalPointer() {
        FormModel model;
        bool busyWhileShown = true;
        bool busyAfter = false;
        MainWindow* self = nullptr;
        MainWindow window(model, [&](const std::string&) {
            ShownBox shown;
            QTimer::singleShot(0, [&] { busyWhileShown = waitCursorShown(); });
            answerNextMessageBox(shown);
            cabledraw::qt::showMessageBox(self, "операция завершена");
            busyAfter = waitCursorShown();
        });
        self = &window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::mouseClick(window.control("Command2"), Qt::LeftButton);
        QCOMPARE(busyWhileShown, false);
        QCOMPARE(busyAfter, true);
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    // A failure no handler trapped is shown, after the cursor is given back.
    void failingHandlerRestoresTheCursorAndShowsTheFailure() {
        FormModel model;
        MainWindow window(model, [](const std::string&) {
            throw cabledraw::errors::Error(cabledraw::errors::Kind::BadFile, "лист не найден");
        });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        ShownBox shown;
        bool busyWhileShown = true;
        QTimer::singleShot(0, [&] { busyWhileShown = waitCursorShown(); });
        answerNextMessageBox(shown);
        QTest::mouseClick(window.control("Command3"), Qt::LeftButton);
        QCOMPARE(shown.text, QString("лист не найден"));
        QCOMPARE(shown.title, QString("cabledraw"));
        QCOMPARE(shown.icon, int(QMessageBox::NoIcon));
        QCOMPARE(shown.buttons, int(QMessageBox::Ok));
        QCOMPARE(busyWhileShown, false);
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }
};

QTEST_MAIN(WindowButtons)
#include "qt_window_buttons.moc"
