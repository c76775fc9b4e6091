#pragma once
// One run of the program, where its parts are put together: the options,
// the office (see OfficeChoice), the platform the commands see, and the
// front end's showing. The headless run and the windows all drive it:
// startUp() before the window is shown, runActions() once it is, press()
// for the user's clicks, finish() when it has closed.

#include <deque>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "app/form1.h"
#include "automation/attacher.h"
#include "platform/machine_services.h"
#include "platform/number_locale.h"
#include "platform/platform.h"
#include "session/office_choice.h"
#include "session/options.h"
#include "session/session_error.h"
#include "session/user_interface.h"

namespace cabledraw::session {

class Session;

// While it lives, the session shows through one front end's interface;
// once it dies, the session holds no reference to that interface.
class UserInterfaceAttachment {
public:
    UserInterfaceAttachment(UserInterfaceAttachment&& other) noexcept;
    UserInterfaceAttachment& operator=(UserInterfaceAttachment&&) = delete;
    ~UserInterfaceAttachment();

private:
    friend class Session;
    explicit UserInterfaceAttachment(Session& session) : session_(&session) {}

    Session* session_;
};

class Session final : public platform::Platform {
public:
    // `machine` outlives the session. `out` takes the `message:` and
    // `dialog:` lines and what --print-settings and --stats print, `err` the
    // `error:` lines. Fails with SessionError.
    Session(Options options, platform::MachineServices& machine, std::ostream& out, std::ostream& err);
    ~Session() override;

    // The front end's own showing, until the returned attachment dies; `ui`
    // must outlive the attachment, and the attachment must not outlive the
    // session. Without one, messages and failures are only printed and no
    // file dialog can be shown.
    [[nodiscard]] UserInterfaceAttachment attachUserInterface(UserInterface& ui);

    const Options& options() const { return options_; }
    app::Form1& form() { return form_; }
    std::ostream& out() { return out_; }
    std::ostream& err() { return err_; }

    // Whether the commands have a workbook to work on: a workbook file, a
    // simulated office, or the machine's running Excel.
    bool offersWorkbook() const { return office_->offersWorkbook(); }
    // The workbook file the run works on, if any.
    const std::optional<std::filesystem::path>& workbookFile() const { return options_.workbook; }
    // Works on `file` from now on, as --workbook would have: what the run
    // holds is saved first (a failure reported, the switch made anyway),
    // the office given back, and the workbook opened through the same
    // choice of office, Visio's drawing files going beside it. Fails with
    // SessionError when it cannot be opened; the run then works on no
    // workbook file.
    void openWorkbook(const std::filesystem::path& file);

    // The PDF of the active drawing into `file`; fails with
    // an errors::Error saying why (no drawing, a build without the
    // renderer, a file that cannot be written).
    void saveDrawingPdf(const std::filesystem::path& file);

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
    // then the office state written back and the drawings saved, each also
    // when the other fails. Returns the exit status: 1 when any of them
    // failed.
    int finish();

    // platform::Platform
    automation::DispatchPtr attach(std::string_view progId) override;
    void showMessage(std::string_view text) override;
    void reportFailure(std::string_view text, platform::FailureDisplay display) override;
    void reportFailure(std::string_view line, std::string_view heading, const errors::Error& failure) override;
    void showProgress(std::string_view text, int done, int total) override;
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
    friend class UserInterfaceAttachment;

    // The drawing file opened as the active drawing when the chosen mode
    // draws on it; fails with SessionError when it is bad.
    void openDrawingWhenDrawnOn();
    // The same before "Нарисовать": false, and said, when the window's run
    // goes on without drawing; fails with SessionError in a run without one.
    bool drawingFileOpened();
    // The drawings that go to files, each printed as `drawing: FILE`; false
    // (and the failure reported) when one could not be saved.
    bool saveDrawings();
    // The workbook file's changes saved, a failure reported (once, however
    // often the save fails so) and remembered for the exit status.
    void saveWorkbook();
    // The simulated office's state files written; false (and said) when not.
    bool saveState();
    // The run's office given up and a new one chosen for options_.
    void replaceOffice();
    // A failure of the run's own: `line` on its `error:` line, `shown` (in
    // the window's words) in the window.
    void reportShownFailure(std::string_view line, std::string_view shown);

    void run(const SetAction& action);
    void run(const ClickAction& action);
    void run(const AnswerAction& action);
    void printSettings();
    // --render's PDF and pictures of the active drawing; false (and said)
    // when none could be written.
    bool render();

    Options options_;
    platform::MachineServices& machine_;
    std::ostream& out_;
    std::ostream& err_;
    // Replaced when the window opens another workbook.
    std::unique_ptr<OfficeChoice> office_;
    bool workbookUnsaved_ = false;  // a save after a command failed
    std::string workbookFailure_;   // the last one reported
    std::shared_ptr<automation::CallMeter> meter_;
    std::optional<automation::Attacher> attacher_;
    platform::NumberLocale locale_;
    std::string programFolder_;
    app::Form1 form_;
    std::deque<std::string> dialogAnswers_;
    UserInterface* ui_ = nullptr;
    bool closeRequested_ = false;
};

}  // namespace cabledraw::session
