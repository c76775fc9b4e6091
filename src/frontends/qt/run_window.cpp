#include "frontends/qt/run_window.h"

#include <QApplication>
#include <QTimer>
#include <functional>
#include <ostream>

#include "app/control_table.h"
#include "frontends/qt/fault_catching_application.h"
#include "frontends/qt/main_window.h"
#include "frontends/qt/message_box.h"
#include "frontends/qt/qt_dialog_library.h"
#include "frontends/qt/qt_translations.h"
#include "frontends/qt/recent_journals.h"
#include "frontends/qt/status_panel.h"
#include "frontends/qt/window_font.h"
#include "frontends/qt/window_texts.h"
#include "platform/utf8_path.h"
#include "session/button_handlers.h"
#include "session/program_fault.h"
#include "session/session.h"
#include "session/window_text.h"
#include "session/window_user_interface.h"

namespace cabledraw::qt {

namespace {

// The application the window runs in, named, with Qt's own texts in
// Russian and the window's font, from before the first box it shows, and
// the window's last handler.
class WindowApplication {
public:
    WindowApplication(int& argc, char** argv, std::ostream& err) : application_(argc, argv, err) {
        QApplication::setApplicationName(QString::fromUtf8(kApplicationTitle.data(), kApplicationTitle.size()));
        useWindowFont();
    }

    int run(const std::function<int()>& run) { return application_.guarded(run); }

private:
    FaultCatchingApplication application_;
    QtTranslations translations_;  // once the application is there
};

QString journalOf(const session::Session& session) {
    const auto& file = session.workbookFile();
    return file ? QString::fromStdString(platform::utf8FromPath(std::filesystem::absolute(*file))) : QString();
}

}  // namespace

int runWindow(session::Options options, platform::MachineServices& machine, std::ostream& out, std::ostream& err,
              int argc, char** argv) {
    WindowApplication application(argc, argv, err);
    return application.run([&] { return showWindow(*windowSession(std::move(options), machine, out, err)); });
}

std::unique_ptr<session::Session> windowSession(session::Options options, platform::MachineServices& machine,
                                                std::ostream& out, std::ostream& err) {
    try {
        return std::make_unique<session::Session>(options, machine, out, err);
    } catch (const session::SessionError& e) {
        if (!options.workbook) throw;
        err << "cabledraw: " << e.what() << std::endl;
        showMessageBox(nullptr, session::journalNotOpened(e));
    }
    options.workbook.reset();
    // The drawing named with it belongs to it.
    options.drawing.reset();
    return std::make_unique<session::Session>(std::move(options), machine, out, err);
}

int runWindow(session::Session& session, int argc, char** argv) {
    WindowApplication application(argc, argv, session.err());
    return application.run([&session] { return showWindow(session); });
}

int showWindow(session::Session& session) {
    MainWindow* shown = nullptr;
    // A command that needs a workbook says how to open one while none is.
    auto press = [&session, &shown](const std::string& button) {
        if (session::usesWorkbook(button) && !session.offersWorkbook()) {
            shown->showMessageBox(
                texts::commandWithoutJournal(QString::fromStdString(app::controlEntry(button).caption)).toStdString());
            return;
        }
        session.press(button);
    };
    auto open = [&session, &shown](const QString& file) {
        try {
            session.openWorkbook(platform::pathFromUtf8(file.toStdString()));
        } catch (const session::SessionError& e) {
            shown->showJournal(journalOf(session), session.offersWorkbook());
            shown->showMessageBox(session::journalNotOpened(e));
            return false;
        }
        shown->showJournal(journalOf(session), session.offersWorkbook());
        return true;
    };
    MainWindow window(session.form().controls, press, open);
    shown = &window;
    window.status().setPdfMaker([&session](const QString&, const QString& pdf) {
        session.saveDrawingPdf(platform::pathFromUtf8(pdf.toStdString()));
    });
    QtDialogLibrary dialogs(session.dialogAnswers(), session.out(), session.ansiCodePage());
    session::WindowUserInterface ui(window, dialogs);
    const auto attached = session.attachUserInterface(ui);

    session.startUp();
    window.showJournal(journalOf(session), session.offersWorkbook());
    // One opened from the desktop's file manager is a recent one too.
    if (session.workbookFile()) rememberJournal(journalOf(session));
    window.show();
    QTimer::singleShot(0, &window, [&window, &session] { window.runAsHandler([&session] { session.runActions(); }); });
    // After a fault of the program nothing more is written.
    if (QApplication::exec() == session::kProgramFaultStatus) return session::kProgramFaultStatus;
    return session.finish();
}

}  // namespace cabledraw::qt
