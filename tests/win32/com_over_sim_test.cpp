// The same commands over the simulated office, once directly and once with
// every call going through COM (CLSIDFromProgID, GetActiveObject,
// GetIDsOfNames, Invoke and the VARIANT conversions both ways): the
// offices must end alike, after the same number of calls.

#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "app/form1.h"
#include "automation/automation_error.h"
#include "drawing/draw_command.h"
#include "excel/workbook_commands.h"
#include "sim/excel/sim_excel.h"
#include "sim/visio/sim_visio.h"
#include "win32/com/com_apartment.h"
#include "win32/com/com_application_source.h"
#include "win32/dispatch_server.h"
#include "win32/running_application.h"
#include "support/fake_platform.h"

namespace cabledraw::win32::testing {
namespace {

using nlohmann::json;

json journal(int rows) {
    json cells = {{"A1", "Кабельный журнал"}, {"A3", "№"}, {"B3", "Марка"}, {"C3", "Длина, м"}, {"D5", "=D4+1"}};
    for (int r = 1; r <= rows; ++r) {
        cells["A" + std::to_string(3 + r)] = std::to_string(r);
        cells["B" + std::to_string(3 + r)] = "ВВГнг 3х2,5";
    }
    return {{"workbook",
             {{"name", "journal.xlsx"},
              {"activeSheet", "cab"},
              {"sheets", json::array({{{"name", "cab"},
                                       {"columnWidths", {{"A", 4.5}, {"C", 12.25}}},
                                       {"rowHeights", {{"6", 30}}},
                                       {"cells", cells}}})}}}};
}

using cabledraw::testing::FakePlatform;
using cabledraw::testing::SimulatedOffice;

// The stencil open under `stencilName`, or none open for the empty name.
json visio(const std::string& stencilName) {
    json documents = json::array();
    if (!stencilName.empty()) {
        documents.push_back(cabledraw::testing::stencil());
        documents.back()["name"] = stencilName;
    }
    return {{"documents", documents}};
}

// Visio opens the stencil file it is asked to open.
void opensStencilFiles(SimulatedOffice& office) {
    office.visio->readStencilFilesWith([](const std::filesystem::path&) { return cabledraw::testing::stencilDocument(); });
}

using Command = void (*)(app::Form1&, platform::Platform&);

struct Outcome {
    json excel;
    json visio;
    std::vector<std::string> events;
    std::int64_t excelCalls;
    std::int64_t visioCalls;
    std::string combo4;
    std::string text1;
};

app::Form1 form() {
    app::Form1 f;
    f.controls.setText("Text3", "40");
    f.controls.setText("Text4", "30");
    return f;
}

Outcome outcome(const SimulatedOffice& office, const FakePlatform& platform, const app::Form1& f) {
    return {office.excelState(), office.visioState(), platform.events, platform.meter->count("excel"),
            platform.meter->count("visio"), f.controls.text("Combo4"), f.controls.text("Text1")};
}

Outcome runDirect(Command command, const json& excelState, const json& visioState, bool stencilFiles) {
    SimulatedOffice office(excelState, visioState);
    if (stencilFiles) opensStencilFiles(office);
    FakePlatform platform(office);
    app::Form1 f = form();
    command(f, platform);
    return outcome(office, platform, f);
}

Outcome runThroughCom(Command command, const json& excelState, const json& visioState, bool stencilFiles) {
    ComApartment apartment;
    SimulatedOffice office(excelState, visioState);
    if (stencilFiles) opensStencilFiles(office);
    auto log = std::make_shared<ServerLog>();
    RunningApplication excel(L"Excel.Application", kTestExcelClsid, DispatchServer::root(office.excel->application(), log));
    RunningApplication visio(L"Visio.Application", kTestVisioClsid, DispatchServer::root(office.visio->application(), log));
    ComApplicationSource source;
    FakePlatform platform(source);
    app::Form1 f = form();
    command(f, platform);
    EXPECT_EQ(static_cast<std::int64_t>(log->invokes.size()), platform.meter->total())
        << "every metered call is one Invoke";
    Outcome result = outcome(office, platform, f);
    // The window's references are COM objects: they go before COM does.
    f.exl.reset();
    f.vis.reset();
    return result;
}

struct Scenario {
    const char* name;
    Command command;
    int rows;
    const char* stencilOpenAs;  // "": none open
    bool stencilFiles;          // Visio opens the stencil file beside the program
    const char* lastEvent;  // what shows that the command ran as far as it should; null: nothing shown
};

class ComOverSim : public ::testing::TestWithParam<Scenario> {};

TEST_P(ComOverSim, EndsAsTheDirectRunDoes) {
    const Scenario& s = GetParam();
    const Outcome direct = runDirect(s.command, journal(s.rows), visio(s.stencilOpenAs), s.stencilFiles);
    const Outcome com = runThroughCom(s.command, journal(s.rows), visio(s.stencilOpenAs), s.stencilFiles);
    EXPECT_EQ(com.excel, direct.excel) << "COM:\n" << com.excel.dump(1) << "\ndirect:\n" << direct.excel.dump(1);
    EXPECT_EQ(com.visio, direct.visio) << "COM:\n" << com.visio.dump(1) << "\ndirect:\n" << direct.visio.dump(1);
    EXPECT_EQ(com.events, direct.events);
    EXPECT_EQ(com.excelCalls, direct.excelCalls);
    EXPECT_EQ(com.visioCalls, direct.visioCalls);
    EXPECT_EQ(com.combo4, direct.combo4);
    EXPECT_EQ(com.text1, direct.text1);
    if (!s.lastEvent) {
        EXPECT_TRUE(direct.events.empty()) << direct.events.front();
    } else {
        ASSERT_FALSE(direct.events.empty());
        EXPECT_EQ(direct.events.back(), s.lastEvent);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Commands, ComOverSim,
    ::testing::Values(Scenario{"HeaderScan", excel::Command7_Click, 5, "orvanta.vss", false, nullptr},
                      Scenario{"WidthFitting", excel::Command10_Click, 5, "orvanta.vss", false, "message: подобрано"},
                      Scenario{"Merging", excel::Command6_Click, 8, "orvanta.vss", false,
                               "message: объединение завершено"},
                      Scenario{"Drawing", drawing::Command2_Click, 9, "orvanta.vss", false,
                               "message: операция завершена"},
                      Scenario{"DrawingWithTheStencilOpenAsItsFile", drawing::Command2_Click, 9, "orvanta.vssx", false,
                               "message: операция завершена"},
                      Scenario{"DrawingWithTheStencilOpenedBesideTheProgram", drawing::Command2_Click, 9, "", true,
                               "message: операция завершена"},
                      Scenario{"DrawingWithoutStencil", drawing::Command2_Click, 3, "", false,
                               "error: Чертёж не завершён: рамка и основная надпись на листе 1: File not found or not "
                               "a Visio file: \"" CABLEDRAW_SOURCE_DIR "/samples/office/orvanta.vssx\"."}),
    [](const auto& info) { return std::string(info.param.name); });

// Page.DropMany with every list by reference, as the layout calls it.
struct Dropped {
    json visio;
    automation::Variant count;
    automation::Variant ids;
};

Dropped dropFrameAndTitleBlock(automation::ApplicationSource& source, const SimulatedOffice& office) {
    using automation::Variant;
    using automation::VariantArray;
    const auto app = source.getActiveObject("Visio.Application");
    const auto masters = app->object("Documents")->object("Item", {"orvanta.vss"})->object("Masters");
    const Variant ids = Variant::reference(VariantArray::emptyList(automation::ItemType::Int16));
    const Variant count = app->object("ActiveWindow")->object("Page")->call(
        "DropMany", {Variant::reference(VariantArray::list({masters->object("ItemU", {"Рамка"}),
                                                            masters->object("ItemU", {"Основная надпись ф5"})})),
                     Variant::reference(VariantArray::list({0.0, 0.0, 15.5, 0.25})), ids});
    return {office.visioState(), count, ids.referenced()};
}

json visioWithDrawing() {
    json state = visio("orvanta.vss");
    state["documents"].push_back(
        {{"name", "Чертёж1"}, {"kind", "drawing"}, {"pages", json::array({{{"name", "Лист 1"}, {"shapes", json::array()}}})}});
    state["activeDocument"] = "Чертёж1";
    return state;
}

TEST(DropManyOverCom, DropsAsTheDirectCallWithTheIdsComingBack) {
    SimulatedOffice directOffice(journal(1), visioWithDrawing());
    const Dropped direct = dropFrameAndTitleBlock(directOffice, directOffice);

    ComApartment apartment;
    SimulatedOffice office(journal(1), visioWithDrawing());
    auto log = std::make_shared<ServerLog>();
    RunningApplication visio(L"Visio.Application", kTestVisioClsid, DispatchServer::root(office.visio->application(), log));
    ComApplicationSource source;
    const Dropped com = dropFrameAndTitleBlock(source, office);

    EXPECT_EQ(com.visio, direct.visio) << "COM:\n" << com.visio.dump(1) << "\ndirect:\n" << direct.visio.dump(1);
    EXPECT_EQ(com.count, direct.count) << com.count.describe();
    EXPECT_EQ(com.ids, direct.ids) << com.ids.describe();
    EXPECT_EQ(direct.ids.asArray().items.size(), 2u);
    // As Visio declares them, all by reference: masters in VARIANTs,
    // positions as reals, the IDs into an array of 16-bit integers not
    // dimensioned yet (COM's order: last argument first).
    EXPECT_EQ(log->invokes.back().types,
              (std::vector<VARTYPE>{VT_BYREF | VT_ARRAY | VT_I2, VT_BYREF | VT_ARRAY | VT_R8,
                                    VT_BYREF | VT_ARRAY | VT_VARIANT}));
}

}  // namespace
}  // namespace cabledraw::win32::testing
