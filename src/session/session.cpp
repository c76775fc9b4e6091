#include "session/session.h"

#include <ostream>
#include <stdexcept>

#include "app/control_table.h"
#include "app/form_load.h"
#include "app/settings_record.h"
#include "app/settings_text.h"
#include "drawing/draw_command.h"
#include "errors/error.h"
#include "platform/utf8_path.h"
#include "session/button_handlers.h"
#include "session/window_text.h"
#include "sim/office.h"
#include "sim/visio/sim_visio.h"
#ifdef CABLEDRAW_HAVE_RENDER
#include "render/render_drawing.h"
#endif

namespace cabledraw::session {

namespace {

platform::NumberLocale chooseLocale(const Options& options, const platform::MachineServices& machine) {
    return options.locale ? platform::NumberLocale::named(*options.locale) : machine.numberLocale();
}

}  // namespace

UserInterfaceAttachment::UserInterfaceAttachment(UserInterfaceAttachment&& other) noexcept
    : session_(other.session_) {
    // The emptied attachment must not detach the interface when it dies, since the new one now
    // does that.
    other.session_ = nullptr;
}

UserInterfaceAttachment::~UserInterfaceAttachment() {
    if (session_) session_->ui_ = nullptr;
}

Session::Session(Options options, platform::MachineServices& machine, std::ostream& out, std::ostream& err)
    : options_(std::move(options)),
      machine_(machine),
      out_(out),
      err_(err),
      office_(std::make_unique<OfficeChoice>(options_, machine_)),
      meter_(std::make_shared<automation::CallMeter>()),
      attacher_(std::in_place, office_->applications(), meter_),
      locale_(chooseLocale(options_, machine_)),
      programFolder_(machine_.programFolder()) {
    meter_->failAt(options_.failAt);
}

Session::~Session() = default;

UserInterfaceAttachment Session::attachUserInterface(UserInterface& ui) {
    ui_ = &ui;
    return UserInterfaceAttachment(*this);
}

void Session::openWorkbook(const std::filesystem::path& file) {
    saveWorkbook();
    saveState();
    saveDrawings();
    // A drawing named on the command line belongs to that run's workbook.
    options_.drawing.reset();
    options_.workbook = file;
    try {
        replaceOffice();
    } catch (const SessionError&) {
        options_.workbook.reset();
        try {
            replaceOffice();
        } catch (const SessionError&) {
            // The office folder or the stencil failed in the meantime: the
            // run goes on with nothing opened rather than without an office.
            options_.office.reset();
            options_.stencil.reset();
            replaceOffice();
        }
        throw;
    }
}

// The old office's objects and locks go before the new one is opened: it
// may be the same file or the same office folder.
void Session::replaceOffice() {
    form_.exl = nullptr;
    form_.vis = nullptr;
    attacher_.reset();
    office_.reset();
    office_ = std::make_unique<OfficeChoice>(options_, machine_);
    attacher_.emplace(office_->applications(), meter_);
}

void Session::startUp() { app::Form_Load(form_, *this); }

void Session::runActions() {
    for (const Action& action : options_.actions) {
        // Checked before each action, so the one that asked for the close still runs to its end.
        if (closeRequested_) return;
        std::visit([this](const auto& a) { run(a); }, action);
    }
}

// What a command changed in a workbook file is in the file when the
// command has ended, in the window and headless alike.
void Session::press(std::string_view button) {
    if (button == app::kDrawButton && !drawingFileOpened()) return;
    pressButton(button, form_, *this);
    saveWorkbook();
    // In the window a drawing is saved after each "Нарисовать" too.
    if (button == app::kDrawButton && !options_.headless) saveDrawings();
}

// The drawing file is read only where the drawing made goes onto it; in
// create mode a new drawing replaces it unread.
void Session::openDrawingWhenDrawnOn() {
    if (drawing::drawsOnActiveDrawing(form_.controls)) office_->openDrawing();
}

// A bad drawing file stops a run without a window, as a bad file at its
// start does, before the command has changed anything; the window says why
// and draws once the file is mended.
bool Session::drawingFileOpened() {
    try {
        openDrawingWhenDrawnOn();
        return true;
    } catch (const SessionError& e) {
        if (options_.headless) throw;
        reportShownFailure(app::controlEntry(app::kDrawButton).caption + ": " + e.what(), drawingNotOpened(e));
        return false;
    }
}

// A save that fails again for the same reason is the same failure, told once.
void Session::saveWorkbook() {
    try {
        if (office_->workbookChanged()) showProgress("Сохранение журнала…", 0, 0);
        office_->saveWorkbook();
    } catch (const errors::Error& e) {
        workbookUnsaved_ = true;
        const std::string failure = std::string("the workbook was not saved: ") + e.what();
        if (failure != workbookFailure_) reportShownFailure(failure, workbookNotSaved(e));
        workbookFailure_ = failure;
    }
}

// The state files do not depend on the workbook: a workbook that cannot
// be saved keeps them no less.
bool Session::saveState() {
    try {
        office_->saveState();
        return true;
    } catch (const errors::Error& e) {
        err_ << "error: the office state was not written: " << e.what() << std::endl;
        return false;
    }
}

bool Session::saveDrawings() {
    try {
        showProgress("Сохранение чертежа…", 0, 0);
        for (const auto& file : office_->saveDrawings()) {
            out_ << "drawing: " << platform::utf8FromPath(file) << std::endl;
            if (ui_) ui_->showSavedDrawing(file);
        }
        return true;
    } catch (const errors::Error& e) {
        reportShownFailure(std::string("the drawing was not saved: ") + e.what(), drawingNotSaved(e));
        return false;
    }
}

void Session::run(const SetAction& action) {
    app::FormModel& controls = form_.controls;
    switch (app::controlEntry(action.control).kind) {
    case app::ControlKind::CheckBox:
        // std::stoi throws on text without a leading number, so the value has to be checked before
        // it gets here.
        controls.setCheck(action.control, std::stoi(action.value));
        break;
    case app::ControlKind::OptionButton:
        controls.setSelected(action.control, action.value == "1");
        break;
    default:
        controls.setText(action.control, action.value);
        break;
    }
}

void Session::run(const ClickAction& action) { press(action.button); }

void Session::run(const AnswerAction& action) { dialogAnswers_.push_back(action.answer); }

int Session::finish() {
    if (options_.printSettings) printSettings();
    if (options_.stats)
        out_ << "calls: excel=" << meter_->count("excel") << " visio=" << meter_->count("visio") << std::endl;
    // A PDF asked for and not written is a failure, though the rest was saved.
    const bool rendered = !options_.render || render();
    // The drawings are the run's work whatever became of the office state.
    saveWorkbook();
    const bool stateWritten = saveState();
    const bool drawingsSaved = saveDrawings();
    return workbookUnsaved_ || !stateWritten || !drawingsSaved || !rendered ? 1 : 0;
}

void Session::printSettings() {
    for (const auto& setting : app::settingsRecord())
        out_ << setting.control << '=' << app::settingText(form_.controls, setting) << '\n';
    out_ << "Combo4.Enabled=" << (form_.controls.enabled("Combo4") ? 1 : 0) << std::endl;
}

bool Session::render() {
#ifdef CABLEDRAW_HAVE_RENDER
    openDrawingWhenDrawnOn();
    if (!office_->simulated().visio()) {
        reportFailure("--render: the drawing application is not running", platform::FailureDisplay::Silent);
        return false;
    }
    try {
        for (const auto& notDrawn : render::renderActiveDrawing(office_->simulated().visio()->state(), *options_.render))
            reportFailure("--render: " + notDrawn, platform::FailureDisplay::Silent);
        return true;
    } catch (const errors::Error& e) {
        reportFailure(std::string("--render: ") + e.what(), platform::FailureDisplay::Silent);
        return false;
    }
#else
    reportFailure("--render: rendering is not available in this build", platform::FailureDisplay::Silent);
    return false;
#endif
}

void Session::saveDrawingPdf(const std::filesystem::path& file) {
#ifdef CABLEDRAW_HAVE_RENDER
    openDrawingWhenDrawnOn();
    if (!office_->simulated().visio()) throw errors::Error(errors::Kind::Application, "the drawing application is not running");
    render::renderActiveDrawingPdf(office_->simulated().visio()->state(), file);
#else
    (void)file;
    throw errors::Error(errors::Kind::Usage, "rendering is not available in this build");
#endif
}

automation::DispatchPtr Session::attach(std::string_view progId) { return attacher_->attach(progId); }

platform::ClipboardText* Session::clipboardText() { return office_->clipboard(); }

std::string Session::localeName() const { return options_.locale ? *options_.locale : machine_.localeName(); }

void Session::showMessage(std::string_view text) {
    out_ << "message: " << text << std::endl;
    if (ui_) ui_->showMessage(text);
}

void Session::reportFailure(std::string_view text, platform::FailureDisplay display) {
    err_ << "error: " << text << std::endl;
    // The error line is already flushed when a modal box holds up the run; a Silent failure gets
    // that line alone.
    if (display == platform::FailureDisplay::Shown && ui_) ui_->showFailure(text);
}

void Session::reportFailure(std::string_view line, std::string_view heading, const errors::Error& failure) {
    reportShownFailure(line, std::string(heading) + windowText(failure));
}

void Session::reportShownFailure(std::string_view line, std::string_view shown) {
    err_ << "error: " << line << std::endl;
    if (ui_) ui_->showFailure(shown);
}

void Session::showProgress(std::string_view text, int done, int total) {
    if (ui_) ui_->showProgress(text, done, total);
}

void Session::closeWindow() {
    // Set even without an interface, where it is all that keeps runActions() from starting the
    // next action.
    closeRequested_ = true;
    if (ui_) ui_->closeWindow();
}

dialogs::DialogLibrary& Session::dialogLibrary() {
    if (!ui_) throw std::logic_error("the session has no user interface to show a dialog in");
    return ui_->dialogLibrary();
}

}  // namespace cabledraw::session
