#pragma once
// `--check-office`: on the user's own running Excel and Visio, each member
// and behaviour the commands rely on, tried one by one in a scratch
// workbook and a scratch drawing of the run's own, one line per check.
// Nothing of the user's is changed: the scratch documents are closed
// unsaved at the end, also when a check fails or the run is interrupted,
// and the user's active workbook, drawing, window, page and clipboard text
// are put back.

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "office_check/check_log.h"
#include "platform/clipboard_text.h"
#include "platform/platform.h"

namespace cabledraw::office_check {

// What the report's head says of the program and the machine.
struct MachineFacts {
    std::string program;   // "cabledraw 1.0"
    std::string locale;    // the user's locale, as the machine names it
    std::string codePage;  // the ANSI code page settings files are in
};

struct CheckOptions {
    // The drawing template the layout makes drawings from, when the file
    // exists; without one the scratch drawing is a blank one.
    std::optional<std::string> templatePath;
    // The stencil opened when none is open (and closed again at the end).
    std::string stencilFile;
    // Asked before each check; true ends the run early.
    std::function<bool()> interrupted;
};

struct CheckReport {
    std::vector<std::string> head;  // program, applications, locale, code page
    std::vector<CheckLine> lines;
    std::string notRunning;         // what attaching said of an application that is not running
    bool interrupted = false;

    // 0 when every check is ok, 1 when one differs or the run was
    // interrupted, 2 when an application is not running.
    int exitStatus() const;
};

// Attaches to "Excel.Application" and "Visio.Application" through the
// platform and runs every check; `clipboard` (none: not kept) is the
// clipboard the applications copy through.
CheckReport checkOffice(platform::Platform& platform, platform::ClipboardText* clipboard, const MachineFacts& machine,
                        const CheckOptions& options);

// The report as text: the head, one line per check, a closing count.
void writeReport(const CheckReport& report, std::ostream& out);

}  // namespace cabledraw::office_check
