#include "win32/window/run_window.h"

#include <iostream>
#include <optional>
#include <exception>

#include "errors/error.h"
#include "session/program_fault.h"
#include "session/session.h"
#include "session/window_user_interface.h"
#include "win32/window/main_window.h"
#include "win32/window/message_loop.h"
#include "win32/window/window_dialog_library.h"

namespace cabledraw::win32 {

int runWindow(session::Session& session) {
    std::optional<MainWindow> window;
    try {
        window.emplace(session.form().controls, [&session](const std::string& button) { session.press(button); });
    } catch (const errors::Error& e) {
        std::cerr << "cabledraw: " << e.what() << std::endl;
        return 1;
    }
    WindowDialogLibrary dialogs(session.dialogAnswers(), session.out(), session.ansiCodePage());
    dialogs.setOwner(window->handle());
    session::WindowUserInterface ui(*window, dialogs);
    const auto attached = session.attachUserInterface(ui);

    try {
        session.startUp();
        window->show();
        window->runAsHandler([&session] { session.runActions(); });
    } catch (const errors::Error&) {
        throw;
    } catch (const std::exception& e) {
        window->endForFault(e.what());
    }
    if (!window->fault()) runMessageLoop(*window);
    // After a fault of the program nothing more is written.
    if (window->fault()) {
        session.err() << session::programFaultLine(*window->fault()) << std::endl;
        return session::kProgramFaultStatus;
    }
    return session.finish();
}

}  // namespace cabledraw::win32
