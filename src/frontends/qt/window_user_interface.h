#pragma once
// What the window adds to a session: message boxes over the window, its
// close, and the file dialogs it shows.

#include "session/user_interface.h"

namespace cabledraw::qt {

class MainWindow;

class WindowUserInterface final : public session::UserInterface {
public:
    // Both must outlive the interface.
    WindowUserInterface(MainWindow& window, dialogs::DialogLibrary& dialogs) : window_(window), dialogs_(dialogs) {}

    void showMessage(std::string_view text) override;
    void showFailure(std::string_view text) override;
    void closeWindow() override;
    dialogs::DialogLibrary& dialogLibrary() override { return dialogs_; }

private:
    MainWindow& window_;
    dialogs::DialogLibrary& dialogs_;
};

}  // namespace cabledraw::qt
