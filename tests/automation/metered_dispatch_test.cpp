#include <gtest/gtest.h>

#include <memory>

#include "automation/attacher.h"
#include "automation/automation_error.h"
#include "automation/metered_dispatch.h"

namespace cabledraw::automation {
namespace {

// A tiny object model: "Child" returns another object, "Echo" returns its
// argument, "Same" tells whether its argument, positional or named (or the
// first item of a list argument), is this very object, "Swap" tells whether its by-reference
// argument holds this very object and replaces it with a new child.
class Node : public Dispatch, public std::enable_shared_from_this<Node> {
public:
    Variant invoke(std::string_view member, InvokeKind, std::span<const Variant> args,
                   std::span<const NamedArgument> named) override {
        if (member == "Child") return Variant(DispatchPtr(std::make_shared<Node>()));
        if (member == "Echo") return named.empty() ? args[0] : named[0].value;
        if (member == "Same") {
            const Variant& argument = named.empty() ? args[0] : named[0].value;
            const Variant& given = argument.type() == Variant::Type::Array ? argument.asArray().items[0] : argument;
            return Variant(given.asObject().get() == this);
        }
        if (member == "Swap") {
            const bool same = args[0].referenced().asObject().get() == this;
            args[0].referenced() = Variant(DispatchPtr(std::make_shared<Node>()));
            return Variant(same);
        }
        throw AutomationError(hresult::kUnknownName, "node", "Unknown name.");
    }
};

class Running : public ApplicationSource {
public:
    DispatchPtr getActiveObject(std::string_view progId) override {
        if (progId == "Excel.Application") return excel;
        if (progId == "Visio.Application") return visio;
        throw AutomationError(hresult::kUnavailable, std::string(progId), "Operation unavailable.");
    }
    std::shared_ptr<Node> excel = std::make_shared<Node>();
    std::shared_ptr<Node> visio = std::make_shared<Node>();
};

TEST(MeteredDispatch, CountsEveryMemberOfAChainPerApplication) {
    Running running;
    auto meter = std::make_shared<CallMeter>();
    Attacher attacher(running, meter);
    auto exl = attacher.attach("Excel.Application");
    auto vis = attacher.attach("Visio.Application");

    exl->object("Child")->object("Child")->call("Echo", {Variant(1)});
    vis->call("Echo", {Variant("x")});

    EXPECT_EQ(meter->count("excel"), 3);
    EXPECT_EQ(meter->count("visio"), 1);
    EXPECT_EQ(meter->total(), 4);
}

TEST(MeteredDispatch, FailsExactlyTheNamedCallAcrossApplications) {
    for (int failAt = 1; failAt <= 3; ++failAt) {
        Running running;
        auto meter = std::make_shared<CallMeter>();
        meter->failAt(failAt);
        Attacher attacher(running, meter);
        auto exl = attacher.attach("Excel.Application");
        auto vis = attacher.attach("Visio.Application");
        int failed = 0;
        for (auto* app : {&exl, &vis, &exl}) {
            try {
                (*app)->call("Echo", {Variant(1)});
            } catch (const AutomationError& e) {
                ++failed;
                EXPECT_EQ(e.number(), hresult::kCallRejected);
                EXPECT_EQ(meter->total(), failAt);
            }
        }
        EXPECT_EQ(failed, 1) << "failAt " << failAt;
    }
}

TEST(MeteredDispatch, HandsTheApplicationItsOwnObjectsBack) {
    Running running;
    Attacher attacher(running, std::make_shared<CallMeter>());
    auto exl = attacher.attach("Excel.Application");
    auto child = exl->object("Child");
    EXPECT_TRUE(child->call("Same", {Variant(child)}).asBool());
    EXPECT_TRUE(child->call("Same", {}, {{"Destination", Variant(child)}}).asBool()) << "a named argument too";
    EXPECT_EQ(exl->call("Echo", {}, {{"Destination", Variant(child)}}).asObject().get() != child.get(), true)
        << "a returned object is metered again";
}

TEST(MeteredDispatch, UnwrapsObjectsInListsAndReferencesAndMetersWhatComesBack) {
    Running running;
    auto meter = std::make_shared<CallMeter>();
    Attacher attacher(running, meter);
    auto exl = attacher.attach("Excel.Application");
    auto child = exl->object("Child");
    EXPECT_TRUE(child->call("Same", {Variant(VariantArray::list({Variant(child)}))}).asBool());

    const Variant slot = Variant::reference(Variant(child));
    EXPECT_TRUE(child->call("Swap", {slot}).asBool()) << "the application sees its own object in the slot";
    const DispatchPtr swapped = slot.referenced().asObject();
    EXPECT_NE(swapped.get(), child.get());
    const int before = meter->count("excel");
    swapped->call("Echo", {Variant(1)});
    EXPECT_EQ(meter->count("excel"), before + 1) << "an object written into the slot is metered";
}

TEST(MeteredDispatch, LeavesTheCallersSlotAloneWhenTheCallFails) {
    Running running;
    auto meter = std::make_shared<CallMeter>();
    Attacher attacher(running, meter);
    auto exl = attacher.attach("Excel.Application");
    const Variant slot = Variant::reference(Variant(7));
    EXPECT_THROW(exl->call("Nothing", {slot}), AutomationError);
    EXPECT_EQ(slot.referenced(), Variant(7));
}

TEST(Attacher, FailsWhenNoInstanceRuns) {
    Running running;
    Attacher attacher(running, std::make_shared<CallMeter>());
    try {
        attacher.attach("Word.Application");
        FAIL() << "attached to an application that does not run";
    } catch (const AutomationError& e) {
        EXPECT_EQ(e.number(), hresult::kUnavailable);
    }
}

}  // namespace
}  // namespace cabledraw::automation
