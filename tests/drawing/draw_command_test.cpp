// The draw command's own failure rule: a failing step is skipped and the
// command goes on; only a layout that did not reach its end is shown.

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>

#include <gtest/gtest.h>

#include "drawing/draw_command.h"
#include "support/call_recorder.h"
#include "support/simulated_office.h"
#include "support/fake_platform.h"
#include "drawing/fixtures.h"

namespace cabledraw::drawing::testing {
namespace {

using nlohmann::json;

double columnWidth(const json& excel, const std::string& column) {
    const json& sheet = excel.at("workbook").at("sheets").at(0);
    const json widths = sheet.value("columnWidths", json::object());
    return widths.contains(column) ? widths.at(column).get<double>() : sheet.value("defaultColumnWidth", 8.43);
}

std::size_t silentCount(const FakePlatform& platform) {
    std::size_t count = 0;
    for (const auto& failure : platform.failures) count += failure.display == platform::FailureDisplay::Silent;
    return count;
}

// A six-column journal, every column 10 wide (the table is 60), with the
// fitting asked to make it 57.5.
struct SkipCase {
    const char* name;
    bool excelRunning;
    bool visioRunning;
    std::function<void(app::FormModel&)> set;
    const char* combo4;
    std::map<std::string, double> widths;  // columns A to F
    const char* shownFailure;               // the start of the one shown failure; nullptr: completed
    bool skippedSome;
};

void PrintTo(const SkipCase& c, std::ostream* os) { *os << c.name; }

const std::map<std::string, double> kUnchanged = {{"A", 10}, {"B", 10}, {"C", 10}, {"D", 10}, {"E", 10}, {"F", 10}};

std::map<std::string, double> with(std::map<std::string, double> widths, const std::string& column, double width) {
    widths[column] = width;
    return widths;
}

void entries(app::FormModel& controls, std::vector<const char*> values) {
    for (std::size_t i = 0; i < values.size(); ++i)
        controls.setText("Combo3(" + std::to_string(i) + ")", values[i]);
}

const SkipCase kSkipCases[] = {
    {"EverythingRuns", true, true, [](app::FormModel& c) { entries(c, {"2", "-1", "0", "0", "0"}); }, "6",
     with(with(kUnchanged, "B", 9), "F", 8.5), nullptr, false},
    {"ExcelNotRunning", false, true, [](app::FormModel&) {}, "", {},
     "Чертёж не завершён: разбивка таблицы на листы: ", true},
    {"VisioNotRunning", true, false, [](app::FormModel& c) { entries(c, {"2", "-1", "0", "0", "0"}); }, "6",
     with(with(kUnchanged, "B", 9), "F", 8.5), "Чертёж не завершён: создание чертежа по шаблону ", true},
    {"SheetNotFoundScansTheActiveSheet", true, true, [](app::FormModel& c) {
         c.setText("Text2", "нет такого");
         c.setCheck("Check2", 0);
     },
     "6", kUnchanged, nullptr, true},
    {"WidthNotANumberLeavesTheFittingOut", true, true, [](app::FormModel& c) { c.setText("Text1", "широко"); },
     "6", kUnchanged, nullptr, true},
    // Entry 1 names column 0: its share of 1 is lost; column E takes 1.5.
    {"ZeroEntryBeforeOthersLosesItsShare", true, true,
     [](app::FormModel& c) { entries(c, {"0", "5", "-1", "0", "0"}); }, "6", with(kUnchanged, "E", 8.5), nullptr,
     true},
    {"AllEntriesZeroChangeNothing", true, true, [](app::FormModel& c) { entries(c, {"0", "0", "0", "0", "0"}); },
     "6", kUnchanged, nullptr, true},
    {"TemplateNotInTheProgramFolder", true, true,
     [](app::FormModel& c) {
         c.setText("Text5", "нет.vst");
         c.setCheck("Check2", 0);
     },
     "6", kUnchanged, "Чертёж не завершён: создание чертежа по шаблону ", false},
    {"FittingNotTicked", true, true, [](app::FormModel& c) { c.setCheck("Check2", 0); }, "6", kUnchanged, nullptr,
     false},
};

class DrawCommandSkips : public ::testing::TestWithParam<SkipCase> {};

TEST_P(DrawCommandSkips, GoesOnPastFailingSteps) {
    const SkipCase& c = GetParam();
    Journal journal;
    journal.columns = 6;
    journal.rows = 2;
    std::optional<json> excel;
    if (c.excelRunning) excel = journal.excel();
    std::optional<json> drawing;
    if (c.visioRunning) drawing = visio(0);
    FakePlatform platform(excel, drawing);
    app::Form1 form = layoutForm("Option1(0)");
    form.controls.setCheck("Check2", 1);
    form.controls.setText("Text1", "57,5");
    c.set(form.controls);

    Command2_Click(form, platform);

    EXPECT_EQ(form.controls.text("Combo4"), c.combo4);
    if (c.excelRunning) {
        std::map<std::string, double> widths;
        for (const auto& [column, width] : kUnchanged) widths[column] = columnWidth(platform.excelState(), column);
        EXPECT_EQ(widths, c.widths);
    }
    const std::vector<std::string> shown = platform.shownFailures();
    if (c.shownFailure) {
        ASSERT_EQ(shown.size(), 1u) << ::testing::PrintToString(shown);
        EXPECT_TRUE(shown[0].starts_with(c.shownFailure)) << shown[0];
        EXPECT_TRUE(platform.messages.empty()) << ::testing::PrintToString(platform.messages);
    } else {
        EXPECT_TRUE(shown.empty()) << ::testing::PrintToString(shown);
        EXPECT_EQ(platform.messages, std::vector<std::string>{"операция завершена"});
    }
    EXPECT_EQ(silentCount(platform) > 0, c.skippedSome);
}

INSTANTIATE_TEST_SUITE_P(Steps, DrawCommandSkips, ::testing::ValuesIn(kSkipCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DrawCommand, VisioNotRunningKeepsTheEarlierVisio) {
    Journal journal;
    FakePlatform earlier(std::nullopt, visio(0));
    FakePlatform platform(journal.excel(), std::nullopt, earlier.office().clipboard);
    app::Form1 form = layoutForm("Option1(0)");
    form.vis = earlier.attach("Visio.Application");

    Command2_Click(form, platform);

    EXPECT_EQ(drawingPages(earlier.visioState()).size(), 3u);
    EXPECT_EQ(platform.messages, std::vector<std::string>{"операция завершена"});
    EXPECT_EQ(platform.failures.size(), 1u) << platform.failures.front().text;
}

TEST(DrawCommand, StencilNotOpenStopsAtTheFirstDropAndKeepsTheFittedWidths) {
    Journal journal;
    journal.columns = 6;
    journal.rows = 4;
    FakePlatform platform(journal.excel(), visio(0, false));
    app::Form1 form = layoutForm("Option1(0)");
    form.controls.setCheck("Check2", 1);
    form.controls.setText("Text1", "57,5");
    entries(form.controls, {"2", "-1", "0", "0", "0"});

    Command2_Click(form, platform);

    EXPECT_EQ(columnWidth(platform.excelState(), "B"), 9);
    EXPECT_EQ(columnWidth(platform.excelState(), "F"), 8.5);
    // The new drawing and its added page stay, without any shape.
    EXPECT_EQ(drawingPages(platform.visioState()), (std::vector<std::string>{"Page-1:", "2:"}));
    const std::vector<std::string> shown = platform.shownFailures();
    ASSERT_EQ(shown.size(), 1u) << ::testing::PrintToString(shown);
    EXPECT_TRUE(shown[0].starts_with("Чертёж не завершён: рамка и основная надпись на листе 1: ")) << shown[0];
    EXPECT_EQ(platform.failures.size(), 1u) << ::testing::PrintToString(platform.shownFailures());
    EXPECT_TRUE(platform.messages.empty()) << ::testing::PrintToString(platform.messages);
}

// The frame and the title block go down in one call, yet a stencil that
// lacks the title block still leaves the frame, as two drops in turn do.
TEST(DrawCommand, StencilWithoutTheTitleBlockStopsAfterTheFrame) {
    Journal journal;
    journal.rows = 4;
    nlohmann::json office = visio(0);
    office["documents"][0]["masters"] = nlohmann::json::array({{{"name", "Рамка"}}});
    FakePlatform platform(journal.excel(), office);
    app::Form1 form = layoutForm("Option1(0)");

    Command2_Click(form, platform);

    EXPECT_EQ(drawingPages(platform.visioState()), (std::vector<std::string>{"Page-1: Рамка", "2:"}));
    const std::vector<std::string> shown = platform.shownFailures();
    ASSERT_EQ(shown.size(), 1u) << ::testing::PrintToString(shown);
    EXPECT_TRUE(shown[0].starts_with("Чертёж не завершён: рамка и основная надпись на листе 1: ")) << shown[0];
}

// The stencil as Visio names an opened file, in any letter case, is taken
// as it is; with none open, the shipped one beside the program is opened
// read-only and docked, and named by its file.
TEST(DrawCommand, TheStencilIsTakenByEitherNameOrOpenedFromTheProgramFolder) {
    for (const char* openAs : {"Orvanta.VSSX", "orvanta.vss", ""}) {
        SCOPED_TRACE(openAs);
        Journal journal;
        journal.rows = 4;
        nlohmann::json office = visio(0, *openAs != '\0');
        if (*openAs) office["documents"][0]["name"] = openAs;
        FakePlatform platform(journal.excel(), office);
        platform.visioCalls = std::make_shared<CallRecorder>();
        std::vector<std::filesystem::path> opened;
        platform.office().visio->readStencilFilesWith([&](const std::filesystem::path& file) {
            opened.push_back(file);
            return cabledraw::testing::stencilDocument();
        });
        app::Form1 form = layoutForm("Option1(0)");

        Command2_Click(form, platform);

        ASSERT_EQ(platform.messages, std::vector<std::string>{"операция завершена"})
            << ::testing::PrintToString(platform.shownFailures());
        EXPECT_TRUE(drawingPages(platform.visioState()).at(0).starts_with("Page-1: Рамка, Основная надпись ф5, block"));
        const auto& calls = platform.visioCalls->calls;
        const auto openEx = std::find_if(calls.begin(), calls.end(),
                                         [](const std::string& call) { return call.starts_with("get OpenEx("); });
        if (*openAs) {
            EXPECT_TRUE(opened.empty());
            EXPECT_EQ(openEx, calls.end());
        } else {
            EXPECT_EQ(opened, std::vector<std::filesystem::path>{platform.folder + "/orvanta.vssx"});
            ASSERT_NE(openEx, calls.end()) << ::testing::PrintToString(calls);
            EXPECT_EQ(*openEx, "get OpenEx(\"" + platform.folder + "/orvanta.vssx\", 6 (16-bit))");
            EXPECT_TRUE(platform.office().visio->state().findDocument("orvanta.vssx"));
        }
    }
}

// Opening the template and the stencil may make Visio ask (a file of
// another version, a read-only one): both are called with AlertResponse
// IDOK, which is put back as the user had it, also when the call fails.
TEST(DrawCommand, VisiosQuestionsOnOpeningFilesAreAnsweredAndAlertResponsePutBack) {
    for (const char* templateFile : {"velmora.vst", "нет.vst"}) {
        SCOPED_TRACE(templateFile);
        Journal journal;
        journal.rows = 4;
        FakePlatform platform(journal.excel(), visio(0, false));
        platform.office().visio->readStencilFilesWith(
            [](const std::filesystem::path&) { return cabledraw::testing::stencilDocument(); });
        platform.attach("Visio.Application")->put("AlertResponse", std::int16_t{7});
        platform.visioCalls = std::make_shared<CallRecorder>();
        app::Form1 form = layoutForm("Option1(0)");
        form.controls.setText("Text5", templateFile);

        Command2_Click(form, platform);

        const auto& calls = platform.visioCalls->calls;
        const bool drawn = templateFile == std::string("velmora.vst");
        for (const char* opening : {"call Add(", "get OpenEx("}) {
            if (!drawn && opening == std::string("get OpenEx(")) continue;  // no drawing to open it for
            const auto call = std::find_if(calls.begin(), calls.end(),
                                           [&](const std::string& c) { return c.starts_with(opening); });
            ASSERT_NE(call, calls.end()) << opening << ::testing::PrintToString(calls);
            const auto answered = std::find_if(std::make_reverse_iterator(call), calls.rend(), [](const std::string& c) {
                return c.starts_with("put AlertResponse(");
            });
            ASSERT_NE(answered, calls.rend()) << opening;
            EXPECT_EQ(*answered, "put AlertResponse(1 (16-bit))") << opening;
            ASSERT_NE(call + 1, calls.end()) << opening;
            EXPECT_EQ(*(call + 1), "put AlertResponse(7 (16-bit))") << opening;
        }
        EXPECT_EQ(platform.attach("Visio.Application")->get("AlertResponse"), automation::Variant(std::int16_t{7}));
    }
}

// Failing each call of a complete run in turn: the command always ends,
// and a run that did not complete always says so once.
TEST(DrawCommand, FailingAnyCallIsReportedAndNeverCrashes) {
    Journal journal;
    journal.rows = 4;
    const auto run = [&](std::int64_t failAt) {
        auto platform = std::make_unique<FakePlatform>(journal.excel(), visio(2));
        platform->meter->failAt(failAt);
        app::Form1 form = layoutForm("Option1(2)");
        Command2_Click(form, *platform);
        return platform;
    };
    const std::int64_t calls = run(0)->meter->total();
    ASSERT_GT(calls, 50);
    for (std::int64_t n = 1; n <= calls; ++n) {
        SCOPED_TRACE("failing call " + std::to_string(n));
        const auto platform = run(n);
        EXPECT_FALSE(platform->failures.empty());
        const bool completed = platform->messages == std::vector<std::string>{"операция завершена"};
        const std::size_t shown = platform->shownFailures().size();
        EXPECT_TRUE(completed ? shown == 0 : shown == 1 && platform->messages.empty())
            << "shown failures " << shown << ", messages " << ::testing::PrintToString(platform->messages);
    }
}

}  // namespace
}  // namespace cabledraw::drawing::testing
