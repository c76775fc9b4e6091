// Fault injection over every Automation call of a command's run: a refused
// call ends the command there with exactly one failure shown, and the
// workbook is exactly as the run had left it before that call.

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include "excel/control_parameters.h"
#include "excel/header_scan.h"
#include "excel/width_fitting.h"
#include "excel/workbook_commands.h"
#include "excel/excel_office.h"

namespace cabledraw::excel {
namespace {

using testing::ExcelOffice;
using Command = std::function<void(app::Form1&, platform::Platform&)>;

struct SweepCase {
    const char* name;
    Command command;
    nlohmann::json state;
    std::map<std::string, std::string> controls;
};

nlohmann::json measured() {
    nlohmann::json state = testing::workbook({{"other", {}}, {"cab", {{"A3", "a"}, {"B3", "b"}, {"C3", "c"}}}});
    state["workbook"]["sheets"][1]["columnWidths"] = {{"A", 10}, {"B", 10}, {"C", 10}};
    return state;
}

nlohmann::json grouped() {
    return testing::workbook({{"cab",
                               {{"A3", "a"}, {"B3", "b"}, {"C3", "c"}, {"D3", "d"}, {"D4", "x"}, {"E4", "y"},
                                {"D5", "z"}, {"E5", "y"}, {"F4", "r1"}, {"F5", "r2"}}},
                              {"tab", {{"C7", "old"}}}});
}

nlohmann::json merged() {
    nlohmann::json state = testing::workbook(
        {{"cab", {{"A4", "1"}, {"A5", "2"}, {"A6", "3"}, {"A7", "4"}, {"B4", "x"}, {"B5", "x"}, {"B6", "y"}, {"B7", "y"}}}});
    state["workbook"]["sheets"][0]["rowHeights"] = {{"6", 100}};
    return state;
}

const SweepCase kSweeps[] = {
    {"Measure", Command7_Click, measured(), {}},
    {"Fit", Command10_Click, measured(), {{"Text1", "25"}, {"Combo3(0)", "1"}, {"Combo3(1)", "-1"}}},
    {"Group", Command3_Click, grouped(), {}},
    {"Merge", Command6_Click, merged(), {{"Text3", "40"}}},
};

class FaultSweep : public ::testing::TestWithParam<SweepCase> {};

TEST_P(FaultSweep, EveryRefusedCallEndsTheCommandWhereItFails) {
    const SweepCase& c = GetParam();
    // A clean run, with the workbook's state before each of its calls.
    std::vector<nlohmann::json> before;
    {
        ExcelOffice office(c.state);
        for (const auto& [control, text] : c.controls) office.form.controls.setText(control, text);
        office.platform.excelCalls = std::make_shared<testing::CallRecorder>();
        office.platform.excelCalls->beforeCall = [&](std::size_t) { before.push_back(sim::json::excelToJson(*office.excel)); };
        c.command(office.form, office.platform);
        ASSERT_TRUE(office.platform.shownFailures().empty()) << office.platform.shownFailures().front();
    }
    ASSERT_GT(before.size(), 5u);

    for (std::size_t call = 1; call <= before.size(); ++call) {
        ExcelOffice office(c.state);
        for (const auto& [control, text] : c.controls) office.form.controls.setText(control, text);
        office.platform.meter->failAt(static_cast<std::int64_t>(call));

        c.command(office.form, office.platform);

        ASSERT_EQ(office.platform.shownFailures().size(), 1u) << "call " << call;
        EXPECT_NE(office.platform.shownFailures()[0].find("rejected"), std::string::npos)
            << office.platform.shownFailures()[0];
        EXPECT_TRUE(office.platform.messages.empty()) << "call " << call;
        EXPECT_EQ(office.platform.meter->total(), static_cast<std::int64_t>(call)) << "nothing runs after it";
        ASSERT_EQ(sim::json::excelToJson(*office.excel), before[call - 1]) << "call " << call;
    }
}

INSTANTIATE_TEST_SUITE_P(Commands, FaultSweep, ::testing::ValuesIn(kSweeps),
                         [](const auto& info) { return std::string(info.param.name); });

// Under the skip rule the refused call is left out and the scan and the
// fitting go on to their end (a skipped step may make later ones fail too).
TEST(FaultSweepSkippingFailures, EachRefusedCallIsSkipped) {
    auto run = [](std::int64_t failAt, std::vector<std::string>& skipped) {
        ExcelOffice office(testing::workbook({{"cab", {{"A3", "a"}, {"B3", "b"}, {"C3", "c"}}}}));
        office.form.controls.setText("Text1", "25");
        office.platform.meter->failAt(failAt);
        auto steps = commands::StepRunner::skipAndGoOn(
            [&](std::string_view, const errors::Error& failure) { skipped.push_back(failure.what()); });
        ExcelSurface excel(office.platform.attach("Excel.Application"));
        const HeaderScan scan = scanTableHeader(excel, office.form.controls, office.platform.numberLocale(), steps);
        fitWidths(excel, widthFittingParameters(office.form.controls, office.platform.numberLocale()), steps, scan);
        return office.platform.meter->total();
    };
    std::vector<std::string> clean;
    const std::int64_t calls = run(0, clean);
    ASSERT_TRUE(clean.empty()) << clean.front();
    for (std::int64_t call = 1; call <= calls; ++call) {
        std::vector<std::string> skipped;
        run(call, skipped);
        const auto refused = std::count_if(skipped.begin(), skipped.end(), [](const std::string& d) {
            return d.find("rejected") != std::string::npos;
        });
        EXPECT_EQ(refused, 1) << "call " << call;
    }
}

}  // namespace
}  // namespace cabledraw::excel
