#include "frontends/qt/run_window.h"

#include <QApplication>
#include <QFont>
#include <QTimer>

#include "frontends/qt/main_window.h"
#include "frontends/qt/message_box.h"
#include "frontends/qt/qt_dialog_library.h"
#include "session/session.h"
#include "session/window_user_interface.h"

namespace cabledraw::qt {

int runWindow(session::Session& session, int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(kApplicationTitle.data(), kApplicationTitle.size()));
    // The twips layout was made for the narrow 8-point dialog font of
    // Windows; the desktop's usual font would cut the captions off.
    QFont font = QApplication::font();
    font.setPointSizeF(8);
    font.setStretch(QFont::Condensed);
    QApplication::setFont(font);

    MainWindow window(session.form().controls, [&session](const std::string& button) { session.press(button); });
    QtDialogLibrary dialogs(session.dialogAnswers(), session.out(), session.ansiCodePage());
    session::WindowUserInterface ui(window, dialogs);
    const auto attached = session.attachUserInterface(ui);

    session.startUp();
    window.show();
    QTimer::singleShot(0, &window, [&window, &session] { window.runAsHandler([&session] { session.runActions(); }); });
    QApplication::exec();
    return session.finish();
}

}  // namespace cabledraw::qt
