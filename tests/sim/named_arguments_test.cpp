#include <gtest/gtest.h>

#include <functional>

#include "sim/excel_fixture.h"
#include "sim/visio_fixture.h"

namespace cabledraw::sim {
namespace {

using automation::AutomationError;
using automation::DispatchPtr;
using automation::NamedArgument;
using automation::Variant;
namespace hresult = automation::hresult;

DispatchPtr frame(const DispatchPtr& visio) {
    const auto masters = visio->object("Documents")->object("Item", {"orvanta.vss"})->object("Masters");
    return masters->object("ItemU", {"Рамка"});
}

TEST_F(VisioTest, NamedArgumentsBindInAnyOrderAndCase) {
    start();
    addDrawing();
    activePage()->call("Drop", {Variant(frame(app())), 1.0, 2.0});
    const nlohmann::json positional = state();
    activePage()->object("Shapes")->object("Item", {std::int32_t{1}})->call("Delete");

    activePage()->call("Drop", {}, {NamedArgument{"ypos", 2.0}, NamedArgument{"ObjectToDrop", Variant(frame(app()))},
                                    NamedArgument{"XPOS", 1.0}});
    EXPECT_EQ(state(), positional) << state().dump();
}

// A named argument that the member does not take is refused by either
// application with DISP_E_PARAMNOTFOUND in its own words, before the
// member does anything.
TEST_F(VisioTest, UnknownNamedArgumentsFailWithTheApplicationsError) {
    start();
    addDrawing();
    testing::ExcelFixture excel(testing::cabSheet({{"cells", {{"A1", "=1"}}}}));
    const struct {
        const char* name;
        std::function<void()> call;
        const char* source;
        const char* description;
    } cases[] = {
        {"ExcelMethod",
         [&] { excel.range("A1")->call("AutoFill", {}, {{"Target", Variant(excel.range("A1:A3"))}}); },
         "Microsoft Excel", "Parameter not found: Target of AutoFill"},
        {"VisioMethod",
         [&] { activePage()->call("Drop", {Variant(frame(app())), 1.0, 2.0}, {{"Angle", 0.0}}); }, "Visio",
         "Parameter not found: Drop has no parameter \"Angle\"."},
        {"VisioPropertyWithoutParameters",
         [&] {
             const NamedArgument index{"Index", std::int32_t{1}};
             activePage()->object("Shapes")->invoke("Count", automation::InvokeKind::PropertyGet, {}, {&index, 1});
         },
         "Visio",
         "Parameter not found: Count has no parameter \"Index\"."},
    };
    const nlohmann::json visioBefore = state();
    const nlohmann::json excelBefore = excel.state();
    for (const auto& c : cases) {
        try {
            c.call();
            ADD_FAILURE() << c.name << ": no error";
        } catch (const AutomationError& e) {
            EXPECT_EQ(e.number(), hresult::kParamNotFound) << c.name;
            EXPECT_EQ(e.source(), c.source) << c.name;
            EXPECT_EQ(e.description(), c.description) << c.name;
        }
    }
    EXPECT_EQ(state(), visioBefore);
    EXPECT_EQ(excel.state(), excelBefore);
}

TEST_F(VisioTest, NamedArgumentsDoNotStandInForAMissingRequiredOne) {
    start();
    addDrawing();
    const nlohmann::json before = state();
    try {
        activePage()->call("Drop", {}, {{"xPos", 1.0}, {"yPos", 2.0}});
        ADD_FAILURE() << "no error";
    } catch (const AutomationError& e) {
        EXPECT_EQ(e.number(), hresult::kBadParamCount);
        EXPECT_EQ(e.description(), "Drop: wrong number of arguments (2).");
    }
    EXPECT_EQ(state(), before);
}

}  // namespace
}  // namespace cabledraw::sim
