// --check-office through COM against the test server over the simulated
// office: every line ok, the user's documents and the Windows clipboard's
// text as they were; a server that answers one member otherwise is seen.

#include <gtest/gtest.h>

#include <filesystem>

#include "automation/automation_error.h"
#include "office_check/check_office.h"
#include "support/fake_platform.h"
#include "support/simulated_office.h"
#include "win32/com/com_apartment.h"
#include "win32/com/com_application_source.h"
#include "win32/dispatch_server.h"
#include "win32/platform/system_clipboard_text.h"
#include "win32/running_application.h"
#include "win32/system_clipboard_copy.h"

namespace cabledraw::win32::testing {
namespace {

using office_check::testing::AnswerOverride;
using office_check::testing::AnswerRule;
using office_check::testing::CallSeen;
using office_check::testing::CheckOffice;

office_check::CheckReport checkThroughCom(CheckOffice& office, platform::ClipboardText& clipboard,
                                          const AnswerRule& rule = {}, const std::string& stencilFile = {}) {
    auto log = std::make_shared<ServerLog>();
    auto served = [&](automation::DispatchPtr application) {
        return DispatchServer::root(rule ? std::make_shared<AnswerOverride>(application, rule) : application, log);
    };
    RunningApplication excel(L"Excel.Application", kTestExcelClsid,
                             served(copyingToSystemClipboard(office.excel->application(), office.clipboard)));
    RunningApplication visio(L"Visio.Application", kTestVisioClsid, served(office.visio->application()));
    ComApplicationSource source;
    cabledraw::testing::FakePlatform platform(source);
    return office_check::checkOffice(platform, &clipboard, {"cabledraw test", "ru-RU", "1251"},
                                     {office_check::testing::sampleTemplate(), stencilFile, {}});
}

TEST(OfficeCheckOverCom, EveryLineOkAndTheUserStateAndClipboardTextAsTheyWere) {
    ComApartment apartment;
    CheckOffice office;
    const auto before = office.state();
    SystemClipboardText clipboard;
    clipboard.setText("ВВГнг 3х2,5\tё");
    {
        const office_check::CheckReport report = checkThroughCom(office, clipboard);
        EXPECT_EQ(report.exitStatus(), 0) << office_check::testing::differing(report);
        EXPECT_GT(report.lines.size(), 40u);
    }
    EXPECT_EQ(office.state(), before) << office.state().dump(1);
    EXPECT_EQ(clipboard.text(), "ВВГнг 3х2,5\tё");
}

// The stencil as Visio names the file it opened, or none open and opened
// from beside the program (and closed again): every line ok.
TEST(OfficeCheckOverCom, EveryLineOkWithTheStencilOpenAsItsFileOrOpenedByTheCheck) {
    ComApartment apartment;
    SystemClipboardText clipboard;
    {
        CheckOffice office;
        office.visio->state().documents.front()->name = "orvanta.vssx";
        const office_check::CheckReport report = checkThroughCom(office, clipboard);
        EXPECT_EQ(report.exitStatus(), 0) << office_check::testing::differing(report);
    }
    CheckOffice office(true, false);
    office.visio->readStencilFilesWith([](const std::filesystem::path&) { return cabledraw::testing::stencilDocument(); });
    const auto before = office.state();
    const office_check::CheckReport report = checkThroughCom(office, clipboard, {}, "C:\\cabledraw\\orvanta.vssx");
    EXPECT_EQ(report.exitStatus(), 0) << office_check::testing::differing(report);
    EXPECT_EQ(office.state(), before) << office.state().dump(1);
}

TEST(OfficeCheckOverCom, AServerAnsweringOneMemberOtherwiseIsSeen) {
    ComApartment apartment;
    CheckOffice office;
    const auto before = office.state();
    SystemClipboardText clipboard;
    clipboard.setText(std::nullopt);
    const office_check::CheckReport report =
        checkThroughCom(office, clipboard, [](const CallSeen& call) -> std::optional<automation::Variant> {
            if (call.chain == "Rows(8:10)" && call.member == "RowHeight") return automation::Variant(0.0);
            return std::nullopt;
        });
    std::vector<office_check::CheckLine> differing;
    for (const auto& line : report.lines)
        if (!line.ok) differing.push_back(line);
    ASSERT_EQ(differing.size(), 1u) << office_check::testing::differing(report);
    EXPECT_EQ(differing[0].chain, "Rows(\"8:10\").RowHeight (rows of 15, 30 and 15 points)");
    EXPECT_EQ(differing[0].expected, "Null, or 15 (the first row's): the commands take either");
    EXPECT_EQ(differing[0].answered, "0 (Double)");
    EXPECT_EQ(report.exitStatus(), 1);
    EXPECT_EQ(office.state(), before);
    EXPECT_EQ(clipboard.text(), std::nullopt);
}

// Calls turned away for a moment: the paste while another program holds
// the clipboard after the copy, the copy while Excel edits a cell (its own
// 0x800AC472 in an exception). Each is tried again, every line stays ok.
TEST(OfficeCheckOverCom, ACallTurnedAwayForAMomentIsTriedAgain) {
    const struct {
        const char* member;
        std::uint32_t number;
        const char* source;
    } cases[] = {{"PasteSpecial", 0x800401D0, "Visio"}, {"Copy", 0x800AC472, "Microsoft Excel"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.member);
        ComApartment apartment;
        CheckOffice office;
        SystemClipboardText clipboard;
        int turnedAway = 0;
        const office_check::CheckReport report =
            checkThroughCom(office, clipboard, [&](const CallSeen& call) -> std::optional<automation::Variant> {
                if (call.member == c.member && turnedAway < 2) {
                    ++turnedAway;
                    throw automation::AutomationError(static_cast<std::int32_t>(c.number), c.source, "");
                }
                return std::nullopt;
            });
        EXPECT_EQ(turnedAway, 2);
        EXPECT_EQ(report.exitStatus(), 0) << office_check::testing::differing(report);
    }
}

}  // namespace
}  // namespace cabledraw::win32::testing
