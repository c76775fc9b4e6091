#pragma once
// One run of the program: the options, the applications (the machine's
// running ones, or the simulated office of --office) and the platform the
// commands see. The headless run and the window both drive it:
// startUp() before the window is shown, runActions() once it is, press()
// for the user's clicks, finish() when it has closed.

#include <deque>
#include <iosfwd>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/form1.h"
#include "automation/attacher.h"
#include "frontends/headless/command_line.h"
#include "frontends/headless/user_interface.h"
#include "platform/machine_services.h"
#include "platform/number_locale.h"
#include "platform/office_lock.h"
#include "platform/platform.h"
#include "sim/office.h"

namespace cabledraw::headless {

// A run that cannot start: its office is in use by another run, or a state
// file cannot be read or is not valid. Nothing has been written.
class SessionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Session final : public platform::Platform {
public:
    // `machine` outlives the session. `out` takes the `message:` and
    // `dialog:` lines and what --print-settings and --stats print, `err` the
    // `error:` lines. Fails with SessionError.
    Session(Options options, platform::MachineServices& machine, std::ostream& out, std::ostream& err);
    ~Session() override;

    // The front end's own showing; without one the session runs headless.
    void setUserInterface(UserInterface& ui) { ui_ = &ui; }

    const Options& options() const { return options_; }
    app::Form1& form() { return form_; }
    std::ostream& out() { return out_; }

    // Form_Load.
    void startUp();
    // The actions of the command line in order, each to its end; none after
    // one that closed the window.
    void runActions();
    // A button press, by control name.
    void press(std::string_view button);
    bool closeRequested() const { return closeRequested_; }
    // The answers --answer queued, for the file dialogs to take in order.
    std::deque<std::string>& dialogAnswers() { return dialogAnswers_; }
    // What comes after the actions (--print-settings, --stats, --render),
    // then the office state written back. Returns the exit status.
    int finish();

    // platform::Platform
    automation::DispatchPtr attach(std::string_view progId) override;
    void showMessage(std::string_view text) override;
    void reportFailure(std::string_view text, platform::FailureDisplay display) override;
    void closeWindow() override;
    dialogs::DialogLibrary& dialogLibrary() override;
    std::string programFolder() const override { return programFolder_; }
    const platform::NumberLocale& numberLocale() const override { return locale_; }
    const platform::AnsiCodePage& ansiCodePage() const override { return machine_.ansiCodePage(); }

    // The clipboard the attached applications copy through: the simulated
    // office's, or the machine's own (none where it has none).
    platform::ClipboardText* clipboardText();
    // The locale numbers follow (--locale or the machine's), by name.
    std::string localeName() const;
    const platform::MachineServices& machine() const { return machine_; }

private:
    class Headless;

    void run(const SetAction& action);
    void run(const ClickAction& action);
    void run(const AnswerAction& action);
    void printSettings();
    void render();

    Options options_;
    platform::MachineServices& machine_;
    std::ostream& out_;
    std::ostream& err_;
    std::optional<platform::OfficeLock> officeLock_;
    std::unique_ptr<sim::Office> office_;
    std::shared_ptr<automation::CallMeter> meter_;
    automation::Attacher attacher_;
    platform::NumberLocale locale_;
    std::string programFolder_;
    app::Form1 form_;
    std::deque<std::string> dialogAnswers_;
    std::unique_ptr<UserInterface> headless_;
    UserInterface* ui_;
    bool closeRequested_ = false;
};

// The whole run without a window; returns the exit status.
int runHeadless(Session& session);

}  // namespace cabledraw::headless
