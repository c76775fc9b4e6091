#pragma once
// The showing of a run without a window: a message box is answered with OK
// at once, a shown failure needs nothing beyond its `error:` line, and the
// file dialogs take the answers of the command line.

#include <deque>
#include <iosfwd>
#include <string>

#include "dialogs/scripted_dialog_library.h"
#include "platform/ansi_code_page.h"
#include "session/user_interface.h"

namespace cabledraw::headless {

class ScriptedInterface final : public session::UserInterface {
public:
    // The three must outlive the interface.
    ScriptedInterface(std::deque<std::string>& answers, std::ostream& out, const platform::AnsiCodePage& codePage)
        : dialogs_(answers, out, codePage) {}

    void showMessage(std::string_view) override {}
    void showFailure(std::string_view) override {}
    void showProgress(std::string_view, int, int) override {}
    void showSavedDrawing(const std::filesystem::path&) override {}
    void closeWindow() override {}
    dialogs::DialogLibrary& dialogLibrary() override { return dialogs_; }

private:
    dialogs::ScriptedDialogLibrary dialogs_;
};

}  // namespace cabledraw::headless
