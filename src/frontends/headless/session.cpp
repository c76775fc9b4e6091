#include "frontends/headless/session.h"

#include <filesystem>
#include <optional>
#include <ostream>
#include <stdexcept>

#include "app/form_load.h"
#include "app/settings_record.h"
#include "app/settings_text.h"
#include "dialogs/scripted_dialog_library.h"
#include "frontends/headless/button_handlers.h"
#include "sim/visio/sim_visio.h"
#ifdef CABLEDRAW_HAVE_RENDER
#include "render/render_drawing.h"
#endif

namespace cabledraw::headless {

namespace {

// The run holds its office to its end: a second run waits a little for it,
// then stops before reading anything.
std::optional<platform::OfficeLock> lockOffice(const Options& options) {
    // A missing folder is the office's own error to tell.
    if (!options.office || !std::filesystem::exists(*options.office)) return std::nullopt;
    try {
        return platform::OfficeLock::acquire(*options.office);
    } catch (const std::exception& e) {
        throw SessionError(e.what());
    }
}

std::unique_ptr<sim::Office> openOffice(const Options& options) {
    if (!options.office) return sim::Office::none();
    try {
        return sim::Office::open(*options.office);
    } catch (const std::exception& e) {
        throw SessionError(e.what());
    }
}

// The simulated office stands in for the machine's applications when it is
// given, and where the machine has none of its own.
automation::ApplicationSource& applications(sim::Office& office, const Options& options,
                                            platform::MachineServices& machine) {
    automation::ApplicationSource* running = machine.runningApplications();
    return options.office || !running ? office : *running;
}

platform::NumberLocale chooseLocale(const Options& options, const platform::MachineServices& machine) {
    return options.locale ? platform::NumberLocale::named(*options.locale) : machine.numberLocale();
}

}  // namespace

// Without a window a message box is answered with OK at once, a shown
// failure needs nothing beyond its `error:` line, and the file dialogs take
// the answers of the command line.
class Session::Headless final : public UserInterface {
public:
    Headless(std::deque<std::string>& answers, std::ostream& out, const platform::AnsiCodePage& codePage)
        : dialogs_(answers, out, codePage) {}

    void showMessage(std::string_view) override {}
    void showFailure(std::string_view) override {}
    void closeWindow() override {}
    dialogs::DialogLibrary& dialogLibrary() override { return dialogs_; }

private:
    dialogs::ScriptedDialogLibrary dialogs_;
};

Session::Session(Options options, platform::MachineServices& machine, std::ostream& out, std::ostream& err)
    : options_(std::move(options)),
      machine_(machine),
      out_(out),
      err_(err),
      officeLock_(lockOffice(options_)),
      office_(openOffice(options_)),
      meter_(std::make_shared<automation::CallMeter>()),
      attacher_(applications(*office_, options_, machine_), meter_),
      locale_(chooseLocale(options_, machine_)),
      programFolder_(machine_.programFolder()),
      headless_(std::make_unique<Headless>(dialogAnswers_, out_, machine_.ansiCodePage())),
      ui_(headless_.get()) {
    meter_->failAt(options_.failAt);
}

Session::~Session() = default;

void Session::startUp() { app::Form_Load(form_, *this); }

void Session::runActions() {
    for (const Action& action : options_.actions) {
        if (closeRequested_) return;
        std::visit([this](const auto& a) { run(a); }, action);
    }
}

void Session::press(std::string_view button) { pressButton(button, form_, *this); }

void Session::run(const SetAction& action) {
    app::FormModel& controls = form_.controls;
    switch (app::controlEntry(action.control).kind) {
    case app::ControlKind::CheckBox:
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
    if (options_.render) render();
    try {
        office_->save();
    } catch (const std::exception& e) {
        err_ << "error: the office state was not written: " << e.what() << std::endl;
        return 1;
    }
    return 0;
}

void Session::printSettings() {
    for (const auto& setting : app::settingsRecord())
        out_ << setting.control << '=' << app::settingText(form_.controls, setting) << '\n';
    out_ << "Combo4.Enabled=" << (form_.controls.enabled("Combo4") ? 1 : 0) << std::endl;
}

void Session::render() {
#ifdef CABLEDRAW_HAVE_RENDER
    if (!office_->visio()) {
        reportFailure("--render: the drawing application is not running", platform::FailureDisplay::Silent);
        return;
    }
    try {
        render::renderActiveDrawing(office_->visio()->toJson(), *options_.render);
    } catch (const std::exception& e) {
        reportFailure(std::string("--render: ") + e.what(), platform::FailureDisplay::Silent);
    }
#else
    reportFailure("--render: rendering is not available in this build", platform::FailureDisplay::Silent);
#endif
}

automation::DispatchPtr Session::attach(std::string_view progId) { return attacher_.attach(progId); }

platform::ClipboardText* Session::clipboardText() {
    if (options_.office || !machine_.runningApplications()) return &office_->clipboard();
    return machine_.clipboardText();
}

std::string Session::localeName() const { return options_.locale ? *options_.locale : machine_.localeName(); }

void Session::showMessage(std::string_view text) {
    out_ << "message: " << text << std::endl;
    ui_->showMessage(text);
}

void Session::reportFailure(std::string_view text, platform::FailureDisplay display) {
    err_ << "error: " << text << std::endl;
    if (display == platform::FailureDisplay::Shown) ui_->showFailure(text);
}

void Session::closeWindow() {
    closeRequested_ = true;
    ui_->closeWindow();
}

dialogs::DialogLibrary& Session::dialogLibrary() { return ui_->dialogLibrary(); }

int runHeadless(Session& session) {
    session.startUp();
    session.runActions();
    return session.finish();
}

}  // namespace cabledraw::headless
