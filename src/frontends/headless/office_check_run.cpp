#include "frontends/headless/office_check_run.h"

#include <filesystem>
#include <fstream>
#include <ostream>

#include "automation/stencil_names.h"
#include "office_check/office_check.h"
#include "platform/interrupt_request.h"
#include "platform/program_folder.h"
#include "platform/utf8_path.h"

namespace cabledraw::headless {

namespace {

// The layout's template: Text5 in the program folder, when it is there.
std::optional<std::string> drawingTemplate(session::Session& session) {
    const std::string path = platform::joinProgramFolder(session.programFolder(), session.form().controls.text("Text5"));
    std::error_code error;
    if (!std::filesystem::is_regular_file(platform::pathFromUtf8(path), error)) return std::nullopt;
    return path;
}

bool writeReportFile(const office_check::CheckReport& report, const std::filesystem::path& file) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    office_check::writeReport(report, out);
    return static_cast<bool>(out.flush());
}

}  // namespace

int runOfficeCheck(session::Session& session) {
    session.startUp();
    const office_check::MachineFacts machine{std::string("cabledraw ") + CABLEDRAW_VERSION,
                                             session.localeName() + ", decimal separator \"" +
                                                 std::string(1, session.numberLocale().decimalSeparator()) + "\"",
                                             session.machine().codePageName()};
    const platform::InterruptRequest interrupt;
    const office_check::CheckReport report = office_check::checkOffice(
        session, session.clipboardText(), machine,
        {drawingTemplate(session), platform::joinProgramFolder(session.programFolder(), automation::kStencilFileName),
         [&] { return interrupt.requested(); }});
    office_check::writeReport(report, session.out());
    session.out().flush();
    int status = report.exitStatus();
    if (const auto& file = session.options().report; file && !writeReportFile(report, *file)) {
        session.reportFailure("the report could not be written to " + platform::utf8FromPath(*file),
                              platform::FailureDisplay::Silent);
        status = std::max(status, 1);
    }
    return std::max(status, session.finish());
}

}  // namespace cabledraw::headless
