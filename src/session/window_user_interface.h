#pragma once
// What a window adds to a session: message boxes over the window, its
// close, and the file dialogs it shows.

#include "session/user_interface.h"

namespace cabledraw::session {

class Window;

class WindowUserInterface final : public UserInterface {
public:
    // Both must outlive the interface.
    WindowUserInterface(Window& window, dialogs::DialogLibrary& dialogs) : window_(window), dialogs_(dialogs) {}

    void showMessage(std::string_view text) override;
    void showFailure(std::string_view text) override;
    void showProgress(std::string_view text, int done, int total) override;
    void showSavedDrawing(const std::filesystem::path& file) override;
    void closeWindow() override;
    dialogs::DialogLibrary& dialogLibrary() override { return dialogs_; }

private:
    Window& window_;
    dialogs::DialogLibrary& dialogs_;
};

}  // namespace cabledraw::session
