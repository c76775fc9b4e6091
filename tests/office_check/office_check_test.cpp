// The whole check over the simulated office: every line ok and the user's
// state as it was, and a check that differs when one answer does.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "automation/automation_error.h"
#include "office_check/check_office.h"
#include "platform/clipboard_format.h"
#include "support/fake_platform.h"
#include "support/simulated_office.h"

namespace cabledraw::office_check::testing {
namespace {

using automation::InvokeKind;
using automation::Variant;

// The platform lives for this one run, while the office belongs to the caller, who can compare its
// state and clipboard afterwards. An empty interrupted function means that nobody interrupts.
CheckReport runCheck(CheckOffice& office, platform::ClipboardText* clipboard,
                     std::optional<std::string> templatePath = sampleTemplate(),
                     std::function<bool()> interrupted = {}, std::string stencilFile = {}) {
    cabledraw::testing::FakePlatform platform(office);
    return checkOffice(platform, clipboard, {"cabledraw test", "ru-RU", "1251"}, {templatePath, stencilFile, interrupted});
}

// Returns the first line in report order whose chain begins with chainStart, so a test can leave
// out the arguments at the end; a prefix shared by several lines finds the earliest. The pointer
// leads into the report and is good only as long as that lives. Null means that the check wrote no
// such line, which some tests expect.
const CheckLine* lineOf(const CheckReport& report, std::string_view chainStart) {
    for (const CheckLine& line : report.lines)
        if (line.chain.starts_with(chainStart)) return &line;
    return nullptr;
}

TEST(OfficeCheck, EveryLineIsOkAndTheUserStateIsAsItWas) {
    CheckOffice office;
    office.clipboard->setText("the user's text");
    const auto before = office.state();
    const CheckReport report = runCheck(office, office.clipboard.get());
    EXPECT_EQ(report.exitStatus(), 0) << differing(report);
    EXPECT_EQ(office.state(), before) << office.state().dump(1);
    // The check copies cells on its way, which replaces what the clipboard held, so the user's
    // text has to be put back. It is compared separately because state() is built from the two
    // applications.
    EXPECT_EQ(office.clipboard->text(), "the user's text");
    EXPECT_EQ(report.head.at(1), "Excel: Version 16.0, Build 0");
    // The user's drawing and workbook are brought forward again, as checks of their own.
    ASSERT_NE(lineOf(report, "Window.Activate"), nullptr);
    EXPECT_EQ(lineOf(report, "Window.Activate")->answered, "\"Drawing1\" active, showing \"2\"");
    EXPECT_EQ(lineOf(report, "Workbook.Activate")->answered, "\"journal.xlsx\" active");
    // The linked paste's format by its number in this session, and what the copy offered.
    const std::uint32_t link = platform::registeredClipboardFormat("Link Source");
    // The number is padded to four hex digits: 49161 would read "49161 (0xC009)". Even eight
    // digits with the prefix and the closing zero take 11 of the 16 characters.
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%04X", link);
    EXPECT_EQ(lineOf(report, "RegisterClipboardFormat(\"Link Source\")")->answered,
              "\"Link Source\" = " + std::to_string(link) + " (" + hex + ")");
    // The format's number is part of the chain looked for, so finding the line at all shows that
    // the paste used this session's number.
    EXPECT_NE(lineOf(report, "Application.ActiveWindow.Page.PasteSpecial(\"Link Source\" = " + std::to_string(link)), nullptr);
    EXPECT_TRUE(lineOf(report, "Range(\"a1\", Cells(2, 3)).Select, Selection.Copy, then the clipboard's formats")
                    ->answered.starts_with("Link Source " + std::to_string(link) + ", "));
}

// The scratch drawing's Documents.Add, which may make Visio ask, runs with
// AlertResponse IDOK, and the user's own AlertResponse is there after.
TEST(OfficeCheck, TheScratchDrawingIsAddedWithVisiosQuestionsAnswered) {
    CheckOffice office;
    // 7 is neither the 1 expected during the add nor likely to be left by accident, so finding it
    // again at the end shows that the value was restored.
    office.visio->application()->put("AlertResponse", std::int16_t{7});
    std::vector<Variant> answersAtAdd;
    // This rule only watches: it returns nullopt, so each call still reaches the application. It
    // reads AlertResponse from the simulated Visio directly, past the override, so the reading
    // does not call the rule again.
    office.answerBy([&](const CallSeen& call) -> std::optional<Variant> {
        if (call.chain == "Documents" && call.member == "Add")
            answersAtAdd.push_back(office.visio->application()->get("AlertResponse"));
        return std::nullopt;
    });
    const CheckReport report = runCheck(office, office.clipboard.get());
    EXPECT_EQ(report.exitStatus(), 0) << differing(report);
    // Comparing the whole vector also shows that Documents.Add was called exactly once.
    EXPECT_EQ(answersAtAdd, std::vector<Variant>{Variant(std::int16_t{1})});
    EXPECT_EQ(office.visio->application()->get("AlertResponse"), Variant(std::int16_t{7}));
}

// Where the commands live with either of two answers, the line is ok and
// says which one this application gave.
struct OneAnswer {
    const char* name;
    const char* chain;      // how the line's chain starts
    AnswerRule rule;
    bool ok;
    const char* answered;   // what the line's answer holds
    int differing;          // lines that differ in all
};

// GoogleTest finds this by argument type and prints the case's name in a failure; without it the
// struct would be shown as raw bytes.
void PrintTo(const OneAnswer& c, std::ostream* out) { *out << c.name; }

// Gives the answer to each read or call of the member on that chain, while a put still goes to the
// application. A first argument that is text is part of the chain and a number is not:
// Rows("8:10") is "Rows(8:10)", but Selection.Item(1) is "Selection.Item". The strings are
// captured by value because the rule outlives this call.
AnswerRule onCall(std::string chain, std::string member, Variant answer) {
    return [=](const CallSeen& call) -> std::optional<Variant> {
        if (call.chain == chain && call.member == member && call.kind != InvokeKind::PropertyPut) return answer;
        return std::nullopt;
    };
}

// A row with ok true gives an answer the commands can live with, so no line differs; the others
// name how many do. The height without a unit is in inches: 0.41666535433 x 25.4 = 10.5833 mm, the
// block's own height, and so it is accepted, while 10.6 mm is not.
const OneAnswer kAnswers[] = {
    {"MixedRowHeightAsTheFirstRows", "Rows(\"8:10\").RowHeight", onCall("Rows(8:10)", "RowHeight", Variant(15.0)), true,
     "15 (Double): this Excel answers the first row's height", 0},
    // The page cutting's reading sees those rows as uniform then.
    {"MixedRowHeightWrong", "Rows(\"8:10\").RowHeight", onCall("Rows(8:10)", "RowHeight", Variant(0.0)), false,
     "0 (Double)", 1},
    {"HeaderHeightInInches", "shape.Cells(\"height\")",
     onCall("ActiveWindow.Selection.Item.Cells(height)", "FormulaU", Variant("0.41666535433")), true,
     "\"0.41666535433\", without a unit", 0},
    // 10.6 mm, not the block's 10.5833: the body block would sit too low under the header block.
    {"HeaderHeightNotTheBlocks", "the body block's PinY",
     onCall("ActiveWindow.Selection.Item.Cells(height)", "FormulaU", Variant("10.6 mm")), false, "0.5833 mm above", 1},
    {"PastedShapeNotALinkedBlock", "Application.ActiveWindow.Page.PasteSpecial(\"Link Source\"",
     onCall("ActiveWindow.Selection.Item", "Type", Variant(std::int16_t{3})), false,
     "Selection.Item(1).Type 3 (Integer)", 4},
    {"WidthOutOfRangeAccepted", "Columns(2).ColumnWidth = 300",
     [](const CallSeen& call) -> std::optional<Variant> {
         // In a put the new value is the last argument. An empty Variant is still an answer, so
         // the call ends here as a success and the width is never set, which is why 12.5 is read
         // back; nullopt would have passed the call on.
         if (call.member == "ColumnWidth" && call.kind == InvokeKind::PropertyPut && call.args.back().toReal() == 300)
             return Variant();
         return std::nullopt;
     },
     false, "accepted; reads 12.5 (Double)", 1},
    {"DuplicatePageNameRefused", "ActiveDocument.Application.ActivePage.Name = the first",
     [](const CallSeen& call) -> std::optional<Variant> {
         // The throw stands in for Visio's refusal. Only a put of "Page-1" meets it, so renaming a
         // page to anything else goes through.
         if (call.member == "Name" && call.kind == InvokeKind::PropertyPut && call.args.back() == Variant("Page-1"))
             throw automation::AutomationError(automation::hresult::kException, "Visio", "Page name already exists.");
         return std::nullopt;
     },
     true, "refused: error 0x80020009 from Visio: Page name already exists.", 0},
};

class OneAnswerDiffers : public ::testing::TestWithParam<OneAnswer> {};

TEST_P(OneAnswerDiffers, ItsLineSaysSoAndTheRestStaysOk) {
    const OneAnswer& c = GetParam();
    CheckOffice office;
    office.answerBy(c.rule);
    // state() reads the simulated applications without going through getActiveObject, so the rule
    // has no effect on either side of the comparison.
    const auto before = office.state();
    const CheckReport report = runCheck(office, office.clipboard.get());
    const CheckLine* line = lineOf(report, c.chain);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->ok, c.ok) << line->answered;
    EXPECT_NE(line->answered.find(c.answered), std::string::npos) << line->answered;
    // Counts all differing lines, so a false answer that spills over into checks beyond the
    // expected ones fails the test even when its own line is right.
    EXPECT_EQ(std::count_if(report.lines.begin(), report.lines.end(), [](const CheckLine& l) { return !l.ok; }),
              c.differing)
        << differing(report);
    EXPECT_EQ(report.exitStatus(), c.ok ? 0 : 1);
    EXPECT_EQ(office.state(), before);
}

// The names become parts of test names, where GoogleTest takes only letters, digits and
// underscores and no duplicates; a new row in kAnswers has to keep to that.
INSTANTIATE_TEST_SUITE_P(Answers, OneAnswerDiffers, ::testing::ValuesIn(kAnswers),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OfficeCheck, AnInterruptedRunStillPutsEverythingBack) {
    CheckOffice office;
    const auto before = office.state();
    int asked = 0;
    // The first 12 questions are answered no, and the 13th and all later ones yes. The answer
    // never returns to no, so the closing work has to go on in spite of it.
    const CheckReport report = runCheck(office, office.clipboard.get(), sampleTemplate(), [&] { return ++asked > 12; });
    EXPECT_TRUE(report.interrupted);
    EXPECT_EQ(report.exitStatus(), 1);
    EXPECT_EQ(office.state(), before);
    ASSERT_NE(lineOf(report, "Workbook.Close"), nullptr) << "the closing lines come after the interrupt";
    EXPECT_TRUE(lineOf(report, "Workbook.Close")->ok);
}

TEST(OfficeCheck, ARefusedCallEndsNoMoreThanItsOwnCheckAndTheScratchDocumentsStillGo) {
    CheckOffice office;
    // Each attempt to add a page fails, so the check has to carry on without the page it asked
    // for.
    office.answerBy([](const CallSeen& call) -> std::optional<Variant> {
        if (call.member == "Add" && call.chain == "ActiveDocument.Pages")
            throw automation::AutomationError(automation::hresult::kException, "Visio", "Requested operation is disabled.");
        return std::nullopt;
    });
    const auto before = office.state();
    const CheckReport report = runCheck(office, office.clipboard.get());
    EXPECT_FALSE(lineOf(report, "ActiveDocument.Pages.Add")->ok);
    EXPECT_EQ(lineOf(report, "ActiveDocument.Pages.Add")->answered,
              "error 0x80020009 from Visio: Requested operation is disabled.");
    // A line from the closing steps: it being ok shows that the refusal did not cut the run short.
    EXPECT_TRUE(lineOf(report, "Document.Saved = True")->ok);
    EXPECT_EQ(office.state(), before);
}

TEST(OfficeCheck, ATemplateVisioRefusesGivesWayToABlankDrawing) {
    CheckOffice office;
    // README.md exists but is no template, so the refusal is about the file's content and not
    // about a missing file.
    const CheckReport report = runCheck(office, office.clipboard.get(), CABLEDRAW_SOURCE_DIR "/README.md");
    const CheckLine* withTemplate = lineOf(report, "Documents.Add(\"" CABLEDRAW_SOURCE_DIR);
    ASSERT_NE(withTemplate, nullptr);
    EXPECT_FALSE(withTemplate->ok);
    EXPECT_NE(withTemplate->answered.find("(what to do: the settings' template (Text5) must be a Visio template"),
              std::string::npos)
        << withTemplate->answered;
    ASSERT_NE(lineOf(report, "Documents.Add(\"\")"), nullptr);
    EXPECT_TRUE(lineOf(report, "Documents.Add(\"\")")->ok);
    // The blank drawing lets the rest of the check run, but the refused template still counts as a
    // difference, so the status is 1.
    EXPECT_EQ(report.exitStatus(), 1);
}

TEST(OfficeCheck, ADrawingMadeFromTheTemplateThatIsNotActiveIsStillTheOneClosed) {
    CheckOffice office;
    // Held outside the rule and captured by reference because each AnswerOverride copies the rule
    // for the objects it hands out; a flag stored in the lambda would start afresh in those
    // copies. Only the first reading of ActiveDocument.Name is false, and later ones tell the real
    // name.
    bool answered = false;
    office.answerBy([&](const CallSeen& call) -> std::optional<Variant> {
        if (call.chain != "ActiveDocument" || call.member != "Name" || answered) return std::nullopt;
        answered = true;
        return Variant("another drawing");
    });
    const auto before = office.state();
    const CheckReport report = runCheck(office, office.clipboard.get());
    const CheckLine* withTemplate = lineOf(report, "Documents.Add(\"" CABLEDRAW_SOURCE_DIR);
    ASSERT_NE(withTemplate, nullptr);
    EXPECT_FALSE(withTemplate->ok);
    // A drawing was made here, though its name did not match, so the blank one used after a
    // refused template must not be added as well.
    EXPECT_EQ(lineOf(report, "Documents.Add(\"\")"), nullptr) << "no second scratch drawing";
    EXPECT_TRUE(lineOf(report, "Document.Saved = True")->ok);
    EXPECT_EQ(office.state(), before);
}

TEST(OfficeCheck, WithoutTheStencilOrItsFileTheStencilDiffersAndNothingIsDropped) {
    // The second argument leaves the stencil out of the open documents, and the path given below
    // leads nowhere, so both ways of finding it fail.
    CheckOffice office(true, false);
    const auto before = office.state();
    const CheckReport report = runCheck(office, office.clipboard.get(), sampleTemplate(), {}, "/nowhere/orvanta.vssx");
    EXPECT_FALSE(lineOf(report, "Application.Documents.Item(i).Name")->ok);
    EXPECT_NE(lineOf(report, "Application.Documents.Item(i).Name")
                  ->answered.find("(what to do: open the stencil orvanta.vssx in Visio, or put it beside cabledraw.exe"),
              std::string::npos);
    // The masters are not looked up at all, so there is no line for them, whereas the drop keeps
    // its line and says why it was not tried.
    EXPECT_EQ(lineOf(report, "stencil.Masters.ItemU"), nullptr);
    EXPECT_EQ(lineOf(report, "Application.ActiveWindow.Page.Drop,")->answered, "not tried: the stencil was not found");
    EXPECT_EQ(office.state(), before);
}

// The stencil as Visio names a file it opened, in any letter case; or none
// open, and the check opens the file beside the program and closes it again.
TEST(OfficeCheck, TheStencilIsFoundByEitherNameOrOpenedAndClosedAgain) {
    {
        CheckOffice office;
        // userDrawing puts the stencil first, so front() is the stencil. The answer below quotes
        // the name as the application has it, not as the check looked for it.
        office.visio->state().documents.front()->name = "ORVANTA.vssx";
        const CheckReport report = runCheck(office, office.clipboard.get());
        EXPECT_EQ(report.exitStatus(), 0) << differing(report);
        EXPECT_EQ(lineOf(report, "Application.Documents.Item(i).Name")->answered, "open as \"ORVANTA.vssx\"");
    }
    CheckOffice office(true, false);
    std::vector<std::filesystem::path> opened;
    // Takes the place of reading from disk: it records each path asked for and returns the
    // sample's stencil, so the file need not exist.
    office.visio->readStencilFilesWith([&](const std::filesystem::path& file) {
        opened.push_back(file);
        return cabledraw::testing::stencilDocument();
    });
    const auto before = office.state();
    const std::string file = "/program/orvanta.vssx";
    const CheckReport report = runCheck(office, office.clipboard.get(), sampleTemplate(), {}, file);
    EXPECT_EQ(report.exitStatus(), 0) << differing(report);
    // One entry means that the file was opened once and by the full path given, although the
    // document is then named by the file name alone.
    EXPECT_EQ(opened, std::vector<std::filesystem::path>{file});
    EXPECT_EQ(lineOf(report, "Application.Documents.Item(i).Name")->answered, "opened as \"orvanta.vssx\"");
    EXPECT_TRUE(lineOf(report, "Documents.Item(\"orvanta.vssx\").Close")->ok);
    // No stencil was open when before was taken, so one left open would make the states differ.
    EXPECT_EQ(office.state(), before) << office.state().dump(1);
}

TEST(OfficeCheck, AnApplicationNotRunningIsStatusTwoAndTouchesNothing) {
    // Excel is still running here, so one missing application is enough to end the check before
    // its first line.
    CheckOffice office(false);
    const auto before = office.state();
    const CheckReport report = runCheck(office, office.clipboard.get());
    EXPECT_EQ(report.exitStatus(), 2);
    EXPECT_TRUE(report.lines.empty());
    // The source and the text at the end come from the AutomationError that CheckOffice throws:
    // the ProgID asked for and "not running".
    EXPECT_EQ(report.notRunning, "Visio is not running: error 0x800401E3 from Visio.Application: not running");
    EXPECT_EQ(office.state(), before);
}

}  // namespace
}  // namespace cabledraw::office_check::testing
