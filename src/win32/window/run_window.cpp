#include "win32/window/run_window.h"

#include <iostream>
#include <optional>
#include <stdexcept>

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
    } catch (const std::runtime_error& e) {
        std::cerr << "cabledraw: " << e.what() << std::endl;
        return 1;
    }
    WindowDialogLibrary dialogs(session.dialogAnswers(), session.out(), session.ansiCodePage());
    dialogs.setOwner(window->handle());
    session::WindowUserInterface ui(*window, dialogs);
    const auto attached = session.attachUserInterface(ui);

    session.startUp();
    window->show();
    window->runAsHandler([&session] { session.runActions(); });
    runMessageLoop(*window);
    return session.finish();
}

}  // namespace cabledraw::win32
