#include "office_check/office_check.h"

#include <algorithm>
#include <ostream>
#include <stdexcept>

#include "automation/automation_error.h"
#include "drawing/visio_surface.h"
#include "errors/error.h"
#include "office_check/answer_text.h"
#include "office_check/excel_checks.h"
#include "office_check/scratch_documents.h"
#include "office_check/visio_checks.h"

namespace cabledraw::office_check {

using automation::AutomationError;
using automation::DispatchPtr;
using automation::Variant;

namespace {

std::string plain(const Variant& value) {
    if (value.type() == Variant::Type::Text) return value.asText();
    return value.isNumber() ? numberText(value.toReal()) : answerText(value);
}

std::string versionOf(automation::Dispatch& application) {
    try {
        return "Version " + plain(application.get("Version")) + ", Build " + plain(application.get("Build"));
    } catch (const AutomationError& error) {
        return failureText(error);
    }
}

// The clipboard's text as found, put back at the end.
class KeptClipboardText {
public:
    KeptClipboardText(platform::ClipboardText* clipboard, CheckLog& log) : clipboard_(clipboard) {
        if (!clipboard_) return;
        try {
            kept_ = clipboard_->text();
            read_ = true;
        } catch (const errors::Error& error) {
            log.notTried("the clipboard's text", "read, to be put back at the end", error.what());
        }
    }
    KeptClipboardText(const KeptClipboardText&) = delete;
    KeptClipboardText& operator=(const KeptClipboardText&) = delete;

    void putBack(CheckLog& log) {
        if (!read_) return;
        const std::string expected = kept_ ? "the text of " + std::to_string(kept_->size()) + " bytes as it was"
                                           : "no text, as before";
        log.check("the clipboard's text put back", expected, [&] {
            try {
                clipboard_->setText(kept_);
                const std::optional<std::string> now = clipboard_->text();
                return Finding{now == kept_, now ? "a text of " + std::to_string(now->size()) + " bytes" : "no text"};
            } catch (const errors::Error& error) {
                return Finding{false, error.what()};
            }
        });
    }

private:
    platform::ClipboardText* clipboard_;
    std::optional<std::string> kept_;
    bool read_ = false;
};

// A stencil the check opened goes again, as the user had no stencil open.
void closeStencil(automation::Dispatch& vis, const std::string& name, CheckLog& log) {
    log.check("Documents.Item(\"" + name + "\").Close", "the stencil the check opened closed again", [&] {
        vis.object("Documents")->object("Item", {name})->call("Close");
        return Finding{true, "closed"};
    });
}

void runChecks(const DispatchPtr& exl, const DispatchPtr& vis, platform::ClipboardText* clipboard,
               const CheckOptions& options, CheckLog& log, bool& interrupted) {
    ScratchWorkbook workbook(exl, log);
    std::optional<ScratchDrawing> drawing;
    std::optional<drawing::VisioSurface> visio;
    try {
        if (workbook.made()) checkExcel(exl, log);
        drawing.emplace(vis, options.templatePath, log);
        if (drawing->made()) {
            visio.emplace(vis, options.stencilFile);
            checkPagesAndMasters(*vis, *visio, log);
            if (workbook.made()) checkPastedBlocks(exl, *vis, *visio, clipboard, log);
        }
    } catch (const Interrupted&) {
        interrupted = true;
    }
    log.stopWatching();
    if (visio && visio->stencilKnown() && visio->stencil().opened) closeStencil(*vis, visio->stencil().name, log);
    if (drawing) drawing->close(log);
    workbook.close(log);
}

}  // namespace

int CheckReport::exitStatus() const {
    if (!notRunning.empty()) return 2;
    const bool allOk = std::all_of(lines.begin(), lines.end(), [](const CheckLine& line) { return line.ok; });
    return allOk && !interrupted ? 0 : 1;
}

CheckReport checkOffice(platform::Platform& platform, platform::ClipboardText* clipboard, const MachineFacts& machine,
                        const CheckOptions& options) {
    CheckReport report;
    report.head = {machine.program, "locale: " + machine.locale, "code page: " + machine.codePage};
    DispatchPtr exl, vis;
    try {
        exl = platform.attach("Excel.Application");
        vis = platform.attach("Visio.Application");
    } catch (const AutomationError& error) {
        report.notRunning = (exl ? "Visio" : "Excel") + std::string(" is not running: ") + failureText(error);
        return report;
    }
    report.head.insert(report.head.begin() + 1, {"Excel: " + versionOf(*exl), "Visio: " + versionOf(*vis)});

    CheckLog log(options.interrupted);
    KeptClipboardText clipboardText(clipboard, log);
    runChecks(exl, vis, clipboard, options, log, report.interrupted);
    clipboardText.putBack(log);
    report.lines = log.lines();
    return report;
}

void writeReport(const CheckReport& report, std::ostream& out) {
    for (const std::string& line : report.head) out << line << '\n';
    if (!report.notRunning.empty()) {
        out << report.notRunning << '\n';
        return;
    }
    int differing = 0;
    for (const CheckLine& line : report.lines) {
        differing += !line.ok;
        out << (line.ok ? "ok" : "differs") << " | " << line.chain << " | expected: " << line.expected
            << " | answered: " << line.answered << '\n';
    }
    if (report.interrupted) out << "interrupted: the checks after the last line were not run\n";
    out << report.lines.size() << " checks: ";
    if (differing == 0) out << "all ok\n";
    else out << differing << " differ\n";
}

}  // namespace cabledraw::office_check
