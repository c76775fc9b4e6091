// A window run that cannot start tells why in the program's message box,
// after the same line on stderr, and ends with the status of a run that
// could not start once the box is answered.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/office_lock.h"
#include "win32ui/dialog_answerer.h"
#include "win32ui/running_program.h"

namespace cabledraw::win32::testing {
namespace {

struct StartFailure {
    const char* name;
    bool officeHeld;  // by another run, here this test
    std::vector<std::string> args;  // "OFFICE" stands for the office folder
    std::string stderrLine;
    std::string boxReason;
};

class ProgramStart : public ::testing::TestWithParam<StartFailure> {};

std::string withOffice(std::string text, const std::string& office) {
    for (std::size_t at; (at = text.find("OFFICE")) != std::string::npos;) text.replace(at, 6, office);
    return text;
}

TEST_P(ProgramStart, FailureIsShownInTheMessageBoxAndTheRunEnds) {
    const StartFailure& failure = GetParam();
    TempFolder office;
    std::optional<platform::OfficeLock> held;
    if (failure.officeHeld) held.emplace(platform::OfficeLock::acquire(office.path()));
    std::vector<std::string> args;
    for (const std::string& arg : failure.args) args.push_back(withOffice(arg, office.text()));

    RunningProgram program(args, RunningProgram::Awaiting::Nothing);
    DialogAnswerer answerer({}, program.processId(), std::chrono::seconds(30));
    ASSERT_TRUE(answerer.wait()) << "no message box; the program wrote: " << program.output();
    EXPECT_EQ(answerer.title(), "cabledraw");
    EXPECT_EQ(answerer.text(), "Работа не начата.\n\n" + withOffice(failure.boxReason, office.text()));
    EXPECT_EQ(program.waitForExit(10000), 2);
    EXPECT_EQ(program.output(), "cabledraw: " + withOffice(failure.stderrLine, office.text()) + "\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Window, ProgramStart,
    ::testing::Values(
        StartFailure{"OfficeInUse", true, {"--office", "OFFICE"},
                     "the office OFFICE is in use by another cabledraw run",
                     "папка офиса OFFICE занята другим запуском cabledraw: дождитесь его конца и повторите"},
        // The Windows program's workbooks are its Excel's to open.
        StartFailure{"JournalGiven", false, {"--workbook", "OFFICE\\journal.xlsx"},
                     "--workbook: this build opens no workbook files",
                     "--workbook: this build opens no workbook files"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cabledraw::win32::testing
