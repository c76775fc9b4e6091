#pragma once
// What a command needs of the machine it runs on. The headless front end,
// the Qt window and the Win32 window are three platforms; commands are
// plain functions of (form, platform) and hold no globals.

#include <string>
#include <string_view>

#include "automation/dispatch.h"
#include "errors/error.h"

namespace cabledraw::dialogs {
class DialogLibrary;
}

namespace cabledraw::platform {

class NumberLocale;
class AnsiCodePage;

// Whether the window shows a failure to the user or only records it.
enum class FailureDisplay { Shown, Silent };

class Platform {
public:
    virtual ~Platform() = default;

    // The running application registered as `progId`, with its calls
    // metered; fails with AutomationError when none runs.
    virtual automation::DispatchPtr attach(std::string_view progId) = 0;

    // A modal message box with an OK button, no icon, the application's
    // title.
    virtual void showMessage(std::string_view text) = 0;

    // Every failure a command meets: always recorded (an `error:` line on
    // standard error); shown in a message box too when `display` is Shown
    // and there is a window.
    virtual void reportFailure(std::string_view text, FailureDisplay display) = 0;
    // A failure a window shows in its own words: `line` as the `error:`
    // line; in the window, `heading` and then the failure as the window
    // tells it. Without a window of its own, a platform records the line.
    virtual void reportFailure(std::string_view line, std::string_view heading, const errors::Error& failure) {
        (void)heading;
        (void)failure;
        reportFailure(line, FailureDisplay::Shown);
    }

    // How far a long command has come: `done` of `total` steps (total 0:
    // no count). A window shows it at once; nothing is printed.
    virtual void showProgress(std::string_view text, int done, int total) = 0;

    // Ends the program once the running handler returns.
    virtual void closeWindow() = 0;

    virtual dialogs::DialogLibrary& dialogLibrary() = 0;

    // The folder that holds the executable, as the system gives it
    // (no trailing separator unless it is a root).
    virtual std::string programFolder() const = 0;

    virtual const NumberLocale& numberLocale() const = 0;
    virtual const AnsiCodePage& ansiCodePage() const = 0;
};

}  // namespace cabledraw::platform
