// A journal opened from the window itself, as a user started from the menu
// does: without one the window says how to open one and its commands say
// so too; the open action's file dialog, a file dropped on the window and
// the list of recent journals open it through the run's own choice of
// office; then "Нарисовать" draws it, the drawing's path in the status
// line, and its PDF is made from there.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "frontends/headless/command_line.h"
#include "frontends/qt/main_window.h"
#include "frontends/qt/recent_journals.h"
#include "frontends/qt/run_window.h"
#include "frontends/qt/status_panel.h"
#include "platform/posix_services.h"
#include "session/session.h"

using cabledraw::qt::MainWindow;
using cabledraw::session::Session;

namespace {

// This machine, with the program's files where the build put them.
class BuildMachine final : public cabledraw::platform::MachineServices {
public:
    cabledraw::automation::ApplicationSource* runningApplications() override { return nullptr; }
    const cabledraw::platform::NumberLocale& numberLocale() const override { return posix_.numberLocale(); }
    const cabledraw::platform::AnsiCodePage& ansiCodePage() const override { return posix_.ansiCodePage(); }
    std::string programFolder() const override { return CABLEDRAW_PROGRAM_DIR; }
    cabledraw::platform::ClipboardText* clipboardText() override { return nullptr; }
    std::string localeName() const override { return posix_.localeName(); }
    std::string codePageName() const override { return posix_.codePageName(); }

private:
    cabledraw::platform::PosixServices posix_;
};

MainWindow* shownWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<MainWindow*>(widget); window && window->isVisible()) return window;
    return nullptr;
}

// Answers every message box with OK, keeping its text; a file dialog gets
// `file` and is accepted.
class Answerer : public QObject {
public:
    QStringList messages;
    QString file;

    Answerer() {
        timer_.setInterval(20);
        connect(&timer_, &QTimer::timeout, this, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                messages << box->text();
                box->accept();
            } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
                // Typed, as a user would: selectFile leaves a focused name
                // field as it is, and the dialog would wait for ever.
                if (auto* name = dialog->findChild<QLineEdit*>("fileNameEdit")) name->setText(file);
                else dialog->selectFile(file);
                QMetaObject::invokeMethod(dialog, "accept");
            }
        });
        timer_.start();
    }

private:
    QTimer timer_;
};

// The window of a run with these arguments, `script` run once it is shown;
// returns the run's exit status, the window having been closed.
int runWith(const std::vector<std::string>& arguments, const std::function<void(MainWindow&)>& script,
            std::ostringstream& out, std::ostringstream& err) {
    const std::vector<std::string_view> args(arguments.begin(), arguments.end());
    BuildMachine machine;
    Session session(cabledraw::headless::parseCommandLine(args), machine, out, err);
    QTimer::singleShot(0, [&script] {
        MainWindow* window = shownWindow();
        QVERIFY(window);
        script(*window);
        window->close();
    });
    return cabledraw::qt::showWindow(session);
}

void waitForIdle() { QTest::qWait(50); }

}  // namespace

class OpenJournal : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(config_.isValid());
        // The recent journals go into this test's own settings.
        qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
    }

    void init() {
        QSettings("cabledraw", "cabledraw").clear();
        QVERIFY(work_.isValid());
        journal_ = work_.filePath("journal.xlsx");
        QFile::remove(journal_);
        QVERIFY(QFile::copy(CABLEDRAW_SOURCE_DIR "/samples/office/journal.xlsx", journal_));
        QFile::setPermissions(journal_, QFile::ReadOwner | QFile::WriteOwner);
        QFile::remove(work_.filePath("journal.vsdx"));
        QFile::remove(work_.filePath("journal.pdf"));
    }

    // With none open, the window says how to open one; a command says so
    // instead of failing on an absent application.
    void withoutAJournalTheWindowSaysHowToOpenOne() {
        Answerer answers;
        std::ostringstream out, err;
        QString status, title;
        const int exit = runWith({"--locale", "ru_RU"}, [&](MainWindow& window) {
            status = window.status().text();
            title = window.windowTitle();
            QTest::mouseClick(window.control("Command2"), Qt::LeftButton);
            waitForIdle();
        }, out, err);
        QCOMPARE(exit, 0);
        QCOMPARE(title, QString("Excel"));
        QVERIFY2(status.contains("Открыть журнал"), qPrintable(status));
        QCOMPARE(answers.messages.size(), 1);
        QVERIFY2(answers.messages.front().contains("«Нарисовать»: журнал не открыт"),
                 qPrintable(answers.messages.front()));
        QCOMPARE(QString::fromStdString(err.str()), QString());
    }

    // A simulated office's workbook is one to work on, though no file.
    void anOfficesWorkbookNeedsNoJournal() {
        const QString office = work_.filePath("office");
        QVERIFY(QDir().mkpath(office));
        for (const char* name : {"excel.json", "visio.json"})
            QVERIFY(QFile::copy(QString(CABLEDRAW_SOURCE_DIR "/samples/office/") + name, office + '/' + name));
        Answerer answers;
        std::ostringstream out, err;
        QString status;
        const int exit = runWith({"--locale", "ru_RU", "--office", office.toStdString()}, [&](MainWindow& window) {
            status = window.status().text();
            QTest::mouseClick(window.control("Command7"), Qt::LeftButton);
            waitForIdle();
        }, out, err);
        QCOMPARE(exit, 0);
        QVERIFY2(status.contains("активной книгой"), qPrintable(status));
        QVERIFY2(answers.messages.isEmpty(), qPrintable(answers.messages.join('|')));
        QCOMPARE(QString::fromStdString(err.str()), QString());
    }

    void theOpenActionsDialogOpensTheJournalAndItDraws() {
        Answerer answers;
        answers.file = journal_;
        std::ostringstream out, err;
        QString title, journalStatus, drawingStatus, pdfStatus;
        const int exit = runWith({"--locale", "ru_RU"}, [&](MainWindow& window) {
            window.openJournalAction()->trigger();
            waitForIdle();
            title = window.windowTitle();
            journalStatus = window.status().text();
            QTest::mouseClick(window.control("Command2"), Qt::LeftButton);
            waitForIdle();
            drawingStatus = window.status().text();
            QVERIFY(window.status().openDrawingButton()->isVisibleTo(&window));
            QVERIFY(window.status().openFolderButton()->isVisibleTo(&window));
            QCOMPARE(window.status().drawing(), work_.filePath("journal.vsdx"));
            answers.file = work_.filePath("journal.pdf");
            QTest::mouseClick(window.status().pdfButton(), Qt::LeftButton);
            waitForIdle();
            pdfStatus = window.status().text();
            // Another journal's status has no buttons of this drawing.
            window.openJournal(journal_);
            QVERIFY(!window.status().pdfButton()->isVisibleTo(&window));
            QVERIFY(window.status().drawing().isEmpty());
        }, out, err);
        QCOMPARE(exit, 0);
        QCOMPARE(title, QString("journal.xlsx — Excel"));
        QVERIFY2(journalStatus.contains(journal_), qPrintable(journalStatus));
        QVERIFY2(answers.messages.contains("операция завершена"), qPrintable(answers.messages.join('|')));
        QVERIFY2(drawingStatus.contains("journal.vsdx"), qPrintable(drawingStatus));
        QVERIFY(QFile::exists(work_.filePath("journal.vsdx")));
        QVERIFY2(QString::fromStdString(out.str()).contains("drawing: " + work_.filePath("journal.vsdx")),
                 qPrintable(QString::fromStdString(out.str())));
        QCOMPARE(QString::fromStdString(err.str()), QString());
        QCOMPARE(cabledraw::qt::recentJournals().value(0), journal_);
        QVERIFY2(pdfStatus.contains("journal.pdf"), qPrintable(pdfStatus));
        QFile pdf(work_.filePath("journal.pdf"));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QCOMPARE(pdf.read(5), QByteArray("%PDF-"));
    }

    // A .xlsx dropped on the window opens; any other file is refused with
    // a word on what to open, and the window stays as it was.
    void aDroppedFileOpens() {
        Answerer answers;
        std::ostringstream out, err;
        QString refusedTitle, title;
        QFile other(work_.filePath("notes.txt"));
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.close();
        const int exit = runWith({"--locale", "ru_RU"}, [&](MainWindow& window) {
            drop(window, work_.filePath("notes.txt"));
            refusedTitle = window.windowTitle();
            drop(window, journal_);
            title = window.windowTitle();
        }, out, err);
        QCOMPARE(exit, 0);
        QCOMPARE(refusedTitle, QString("Excel"));
        QCOMPARE(answers.messages.size(), 1);
        QVERIFY2(answers.messages.front().contains("не журнал"), qPrintable(answers.messages.front()));
        QCOMPARE(title, QString("journal.xlsx — Excel"));
    }

    // One that cannot be opened leaves the window on no journal, saying why.
    void aBrokenJournalIsRefusedAndTheWindowHasNone() {
        Answerer answers;
        std::ostringstream out, err;
        QString title, status;
        QFile broken(work_.filePath("broken.xlsx"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("no zip");
        broken.close();
        const int exit = runWith({"--locale", "ru_RU", journal_.toStdString()}, [&](MainWindow& window) {
            window.openJournal(work_.filePath("broken.xlsx"));
            title = window.windowTitle();
            status = window.status().text();
        }, out, err);
        QCOMPARE(exit, 0);
        QCOMPARE(title, QString("Excel"));
        QVERIFY2(status.contains("Открыть журнал"), qPrintable(status));
        // The one the run started on is remembered, the broken one not.
        QCOMPARE(cabledraw::qt::recentJournals().value(0), journal_);
        QCOMPARE(answers.messages.size(), 1);
        QVERIFY2(answers.messages.front().startsWith("Журнал не открыт.") && answers.messages.front().contains("broken.xlsx"),
                 qPrintable(answers.messages.front()));
    }

    // Opened on a file the window cannot open (the file manager's), the
    // run says why and goes on in the window with no journal.
    void aBrokenJournalToStartWithLeavesTheWindowOnNone() {
        QFile broken(work_.filePath("broken.xlsx"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("no zip");
        broken.close();
        Answerer answers;
        std::ostringstream out, err;
        const std::vector<std::string> texts{"--locale", "ru_RU", work_.filePath("broken.xlsx").toStdString()};
        const std::vector<std::string_view> args(texts.begin(), texts.end());
        BuildMachine machine;
        const auto session = cabledraw::qt::windowSession(cabledraw::headless::parseCommandLine(args), machine, out, err);
        QVERIFY(!session->workbookFile());
        QVERIFY(!session->offersWorkbook());
        QCOMPARE(answers.messages.size(), 1);
        QVERIFY2(answers.messages.front().startsWith("Журнал не открыт.") &&
                     answers.messages.front().contains("broken.xlsx"),
                 qPrintable(answers.messages.front()));
        QVERIFY2(QString::fromStdString(err.str()).startsWith("cabledraw: " + work_.filePath("broken.xlsx")),
                 qPrintable(QString::fromStdString(err.str())));
    }

private:
    static void drop(MainWindow& window, const QString& file) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(file)});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&window, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent dropped(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&window, &dropped);
        waitForIdle();
    }

    QTemporaryDir config_;
    QTemporaryDir work_;
    QString journal_;
};

QTEST_MAIN(OpenJournal)
#include "qt_open_journal.moc"
