/*
 * Ties button names to command handlers through one constant table and runs the handler for a
 * pressed button. A press looks up the control's caption, finds the binding and calls it with the
 * form and platform; failures of the expected kinds are reported under that caption instead of
 * being thrown on.
 */
#include "session/button_handlers.h"

#include <stdexcept>
#include <string>

#include "app/control_table.h"
#include "app/form_close.h"
#include "app/settings_file.h"
#include "app/settings_commands.h"
#include "automation/automation_error.h"
#include "drawing/draw_command.h"
#include "excel/workbook_commands.h"
#include "session/failure_text.h"

namespace cabledraw::session {

namespace {

// Each command registers here, one line each.
constexpr ButtonBinding kBindings[] = {
    {"Command1", &app::Command1_Click},
    {app::kDrawButton, &drawing::Command2_Click},
    {"Command3", &excel::Command3_Click},
    {"Command4", &app::Command4_Click},
    {"Command5", &app::Command5_Click},
    {"Command6", &excel::Command6_Click},
    {"Command7", &excel::Command7_Click},
    {"Command10", &excel::Command10_Click},
};

}  // namespace

// The span views a constant array, so it stays valid for the whole run.
std::span<const ButtonBinding> buttonBindings() { return kBindings; }

// Answers by exclusion: any other name, even one that is no button, gives true, so a new command
// that leaves the workbook alone must be added here.
bool usesWorkbook(std::string_view button) {
    return button != "Command1" && button != "Command4" && button != "Command5";
}

void pressButton(std::string_view button, app::Form1& form, platform::Platform& platform) {
    const app::ControlEntry& tableRow = app::controlEntry(button);
    for (const auto& binding : buttonBindings()) {
        if (binding.button != button) continue;
        // A null handler is reported and counts as handled, so it does not reach the out_of_range
        // below.
        if (!binding.handler) {
            platform.reportFailure(tableRow.caption + ": this command is not built yet", platform::FailureDisplay::Shown);
            return;
        }
        // A failure of an application, a dialog or a settings file that
        // still escapes a handler ends only that handler; a fault of the
        // program passes on.
        try {
            binding.handler(form, platform);
        } catch (const automation::AutomationError& e) {
            platform.reportFailure(tableRow.caption + ": " + failureText(e), platform::FailureDisplay::Shown);
        } catch (const app::SettingsFileError& e) {
            platform.reportFailure(tableRow.caption + ": " + failureText(e), platform::FailureDisplay::Shown);
        }
        // The first binding of a name ends the search, after a reported failure as well.
        return;
    }
    // Reached only when no binding has this name.
    throw std::out_of_range(std::string(button) + " is not a button");
}

}  // namespace cabledraw::session
