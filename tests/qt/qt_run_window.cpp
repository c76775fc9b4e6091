// The run with the window, end to end: start-up load, the window, the
// command line's actions after it is shown, and the close that ends it.

#include <QTest>
#include <sstream>
#include <string_view>
#include <vector>

#include "frontends/headless/command_line.h"
#include "session/session.h"
#include "frontends/qt/run_window.h"
#include "platform/posix_services.h"

using cabledraw::headless::parseCommandLine;
using cabledraw::session::Session;

class RunWindow : public QObject {
    Q_OBJECT

private slots:
    void actionsRunInTheWindowAndCloseEndsTheRun_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("printed");
        QTest::newRow("start-up disables Combo4, Закрыть ends")
            << QStringList{"--click", "Закрыть", "--print-settings"} << QStringList{"Combo4=19", "Combo4.Enabled=0"};
        QTest::newRow("set values reach the model's reactions")
            << QStringList{"--set", "Combo4=30", "--set", "Check1=0", "--click", "Command1", "--print-settings"}
            << QStringList{"Combo4=30", "Check1=0", "Combo4.Enabled=1"};
        QTest::newRow("no action after the close")
            << QStringList{"--click", "Command1", "--set", "Text2=late", "--print-settings"}
            << QStringList{"Text2=cab"};
    }
    void actionsRunInTheWindowAndCloseEndsTheRun() {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, printed);
        std::vector<std::string> texts;
        for (const QString& argument : arguments) texts.push_back(argument.toStdString());
        const std::vector<std::string_view> args(texts.begin(), texts.end());
        std::ostringstream out;
        std::ostringstream err;
        cabledraw::platform::PosixServices machine;
        Session session(parseCommandLine(args), machine, out, err);

        char program[] = "qt_run_window";
        char* argv[] = {program, nullptr};
        QCOMPARE(cabledraw::qt::runWindow(session, 1, argv), 0);

        const QStringList lines = QString::fromStdString(out.str()).split('\n', Qt::SkipEmptyParts);
        for (const QString& line : printed)
            QVERIFY2(lines.contains(line), qPrintable("no line " + line + " in:\n" + lines.join('\n')));
        QCOMPARE(QString::fromStdString(err.str()), QString());
    }
};

QTEST_APPLESS_MAIN(RunWindow)
#include "qt_run_window.moc"
