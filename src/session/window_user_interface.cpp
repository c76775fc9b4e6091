#include "session/window_user_interface.h"

#include "session/window.h"

namespace cabledraw::session {

void WindowUserInterface::showMessage(std::string_view text) { window_.showMessageBox(text); }

void WindowUserInterface::showFailure(std::string_view text) { window_.showMessageBox(text); }

void WindowUserInterface::showProgress(std::string_view text, int done, int total) {
    window_.showProgress(text, done, total);
}

void WindowUserInterface::showSavedDrawing(const std::filesystem::path& file) { window_.showSavedDrawing(file); }

void WindowUserInterface::closeWindow() { window_.requestClose(); }

}  // namespace cabledraw::session
