#pragma once
// What a front end adds to a session: how it shows a message and a failure,
// how it closes, and its file dialogs. The session prints every `message:`
// and `error:` line itself, with or without a window.

#include <filesystem>
#include <string_view>

namespace cabledraw::dialogs {
class DialogLibrary;
}

namespace cabledraw::session {

class UserInterface {
public:
    virtual ~UserInterface() = default;

    // A modal message box, after its `message:` line.
    virtual void showMessage(std::string_view text) = 0;
    // A failure that the window shows, in the window's words (see
    // window_text.h), after its `error:` line.
    virtual void showFailure(std::string_view text) = 0;
    // How far a long command has come (see platform::Platform), shown at
    // once.
    virtual void showProgress(std::string_view text, int done, int total) = 0;
    // A drawing saved to `file`, after its `drawing:` line.
    virtual void showSavedDrawing(const std::filesystem::path& file) = 0;
    // Ends the program once the running handler returns.
    virtual void closeWindow() = 0;
    virtual dialogs::DialogLibrary& dialogLibrary() = 0;
};

}  // namespace cabledraw::session
