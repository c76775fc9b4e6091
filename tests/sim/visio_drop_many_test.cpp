// Page.DropMany: several masters dropped in one call, just as the same
// drops one by one would leave the page, and every refusal dropping nothing.

#include <gtest/gtest.h>

#include <vector>

#include "sim/visio_fixture.h"

namespace cabledraw::sim {
namespace {

using automation::AutomationError;
using automation::DispatchPtr;
using automation::ItemType;
using automation::Variant;
using automation::VariantArray;

DispatchPtr master(const DispatchPtr& app, const char* name) {
    return app->object("Documents")->object("Item", {"orvanta.vss"})->object("Masters")->object("ItemU", {name});
}

Variant masters(const DispatchPtr& app, std::vector<const char*> names) {
    std::vector<Variant> objects;
    for (const char* name : names) objects.emplace_back(master(app, name));
    return VariantArray::list(std::move(objects));
}

Variant positions(std::vector<Variant> numbers) { return VariantArray::list(std::move(numbers)); }

TEST_F(VisioTest, DropManyLeavesThePageAsDropsOneByOneDoAndTellsTheNewIds) {
    start();
    addDrawing();
    auto page = activePage();
    page->call("Drop", {Variant(master(app(), "Рамка")), 0.0, 0.0});
    page->call("Drop", {Variant(master(app(), "Основная надпись ф5")), 1.0, 0.5});
    const nlohmann::json oneByOne = state();

    start();
    addDrawing();
    page = activePage();
    const Variant ids = Variant::reference(Variant(VariantArray::emptyList(ItemType::Int16)));
    // Lists are taken as given (the masters here) or by reference.
    const Variant count = page->call("DropMany", {masters(app(), {"Рамка", "Основная надпись ф5"}),
                                                  Variant::reference(positions({0.0, 0.0, 1.0, 0.5})), ids});

    EXPECT_EQ(count, Variant(std::int16_t{2}));
    EXPECT_EQ(ids.referenced(), Variant(VariantArray::list({std::int16_t{1}, std::int16_t{2}})))
        << ids.referenced().describe();
    EXPECT_EQ(state(), oneByOne) << state().dump();
}

struct Refused {
    const char* name;
    // Builds the arguments from the running application.
    std::vector<Variant> (*args)(const DispatchPtr& app);
};

Variant idSlot() { return Variant::reference(Variant()); }

const Refused kRefused[] = {
    {"NoMasters", [](const DispatchPtr&) { return std::vector<Variant>{VariantArray::list({}), positions({}), idSlot()}; }},
    {"OnePositionShort",
     [](const DispatchPtr& app) {
         return std::vector<Variant>{masters(app, {"Рамка", "Основная надпись ф6"}), positions({0.0, 0.0, 1.0}),
                                     idSlot()};
     }},
    // The frame comes first and would be valid: it must not stay dropped.
    {"ANameInPlaceOfAMaster",
     [](const DispatchPtr& app) {
         return std::vector<Variant>{VariantArray::list({Variant(master(app, "Рамка")), Variant("Основная надпись ф6")}),
                                     positions({0.0, 0.0, 0.0, 0.0}), idSlot()};
     }},
    {"APositionThatIsText",
     [](const DispatchPtr& app) {
         return std::vector<Variant>{masters(app, {"Рамка"}), positions({0.0, "0"}), idSlot()};
     }},
    {"IdsNotByReference",
     [](const DispatchPtr& app) {
         return std::vector<Variant>{masters(app, {"Рамка"}), positions({0.0, 0.0}),
                                     VariantArray::emptyList(ItemType::Int16)};
     }},
    {"MastersAsABlock",
     [](const DispatchPtr&) { return std::vector<Variant>{VariantArray(1, 1), positions({0.0, 0.0}), idSlot()}; }},
    {"TwoArguments",
     [](const DispatchPtr& app) { return std::vector<Variant>{masters(app, {"Рамка"}), positions({0.0, 0.0})}; }},
};

class DropManyRefused : public VisioTest, public ::testing::WithParamInterface<Refused> {};

TEST_P(DropManyRefused, DropsNothing) {
    start();
    addDrawing();
    const auto page = activePage();
    const nlohmann::json before = state();

    const std::vector<Variant> args = GetParam().args(app());
    EXPECT_THROW(page->invoke("DropMany", automation::InvokeKind::Method, args, {}), AutomationError);

    EXPECT_EQ(state(), before) << state().dump();
}

INSTANTIATE_TEST_SUITE_P(Calls, DropManyRefused, ::testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cabledraw::sim
