// Arguments by reference through the COM client: the VARTYPE each slot
// goes as, what the member writes coming back into the slot, and a failed
// or retried call, with the task memory of every path freed once.

#include <initializer_list>
#include <vector>

#include "automation/automation_error.h"
#include "win32/com_fixture.h"
#include "win32/malloc_spy.h"

namespace cabledraw::win32::testing {
namespace {

using automation::AutomationError;
using automation::ItemType;
using automation::Variant;
using automation::VariantArray;

Variant shorts(std::initializer_list<std::int16_t> values) {
    return VariantArray::list(std::vector<Variant>(values.begin(), values.end()));
}
Variant reals(std::initializer_list<double> values) {
    return VariantArray::list(std::vector<Variant>(values.begin(), values.end()));
}
Variant noneYet(ItemType type) { return VariantArray::emptyList(type); }

struct Filled {
    const char* name;
    Variant initial;
    Variant written;
    VARTYPE wireType;
};

const Filled kFilled[] = {
    // Visio's DropMany IDArray, as a Basic caller passes `Dim ids() As Integer`.
    {"ShortsIntoAnArrayNeverDimensioned", noneYet(ItemType::Int16), shorts({1, 2, 3}), VT_BYREF | VT_ARRAY | VT_I2},
    {"RealsIntoAnArrayNeverDimensioned", noneYet(ItemType::Real), reals({10.0, -0.5}), VT_BYREF | VT_ARRAY | VT_R8},
    {"ShortArrayReplaced", shorts({7}), shorts({1, 2}), VT_BYREF | VT_ARRAY | VT_I2},
    {"ShortArrayEmptied", shorts({4, 5}), noneYet(ItemType::Int16), VT_BYREF | VT_ARRAY | VT_I2},
    {"VariantArrayReplaced", VariantArray::list({Variant(std::int32_t{1}), Variant(true)}),
     VariantArray::list({Variant(2.5), Variant()}), VT_BYREF | VT_ARRAY | VT_VARIANT},
    {"AnyValueIntoEmpty", Variant(), shorts({9}), VT_BYREF | VT_VARIANT},
    {"AnyValueIntoNull", Variant::null(), Variant(std::int32_t{12}), VT_BYREF | VT_VARIANT},
    {"Int16", Variant(std::int16_t{3}), Variant(std::int16_t{-4}), VT_BYREF | VT_I2},
    {"Real", Variant(1.25), Variant(2.5), VT_BYREF | VT_R8},
};

void PrintTo(const Filled& row, std::ostream* out) { *out << row.name; }

class FilledByReference : public ComFixture, public ::testing::WithParamInterface<Filled> {};

TEST_P(FilledByReference, GoesAsItsOwnTypeAndTakesWhatTheMemberWrote) {
    const Filled& row = GetParam();
    const Variant slot = Variant::reference(row.initial);
    {
        AllocationWatch watch;
        ASSERT_TRUE(watch.watching());
        excel->call("Fill", {slot, row.written});
        EXPECT_EQ(watch.liveBlocks(), 0u) << "task memory left allocated";
        EXPECT_EQ(watch.freedTwice(), 0);
    }
    EXPECT_EQ(slot.referenced(), row.written) << slot.referenced().describe();
    ASSERT_EQ(lastInvoke().types.size(), 2u);
    EXPECT_EQ(lastInvoke().types[1], row.wireType);  // COM's order: the last argument first
    ASSERT_EQ(lastReceived().args.size(), 2u);
    EXPECT_EQ(lastReceived().args[0], Variant::reference(row.initial)) << lastReceived().args[0].describe();
}

INSTANTIATE_TEST_SUITE_P(Slots, FilledByReference, ::testing::ValuesIn(kFilled),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ComFixture, EmptyListByReferenceIsNoArrayAtAll) {
    excel->call("Fill", {Variant::reference(noneYet(ItemType::Int16)), shorts({1})});
    const std::vector<LONG> bounds{0, 0};  // the value's alone: the slot has none
    EXPECT_EQ(lastInvoke().arrayBounds, bounds);
}

TEST_F(ComFixture, NamedArgumentGoesByReferenceToo) {
    const Variant slot = Variant::reference(Variant("было"));
    excel->call("Fill", {Variant("стало")}, {{"Into", slot}});
    EXPECT_EQ(lastInvoke().namedArguments, std::vector<std::string>{"Into"});
    EXPECT_EQ(lastInvoke().types, (std::vector<VARTYPE>{VT_BYREF | VT_BSTR, VT_BSTR}));
    EXPECT_EQ(slot.referenced(), Variant("стало")) << slot.referenced().describe();
}

TEST_F(ComFixture, ValueOfAnotherTypeThanTheSlotsIsATypeMismatch) {
    const struct {
        const char* name;
        Variant initial;
        Variant written;
    } cases[] = {
        {"NumberIntoShorts", noneYet(ItemType::Int16), Variant(std::int32_t{1})},
        {"RealsIntoShorts", shorts({1}), reals({1.0})},
        {"RealIntoInt16", Variant(std::int16_t{3}), Variant(2.5)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Variant slot = Variant::reference(c.initial);
        AllocationWatch watch;
        ASSERT_TRUE(watch.watching());
        try {
            excel->call("Fill", {slot, c.written});
            ADD_FAILURE() << "the slot took " << c.written.describe();
        } catch (const AutomationError& error) {
            EXPECT_EQ(error.number(), automation::hresult::kTypeMismatch);
            EXPECT_EQ(error.description(), "Excel: argument 1 of \"Fill\" has the wrong type");
        }
        EXPECT_EQ(slot.referenced(), c.initial) << slot.referenced().describe();
        EXPECT_EQ(watch.liveBlocks(), 0u) << "task memory left allocated";
        EXPECT_EQ(watch.freedTwice(), 0);
    }
}

// The member fills the slot and then fails: with the application's own
// error record, and with a bare HRESULT.
TEST_F(ComFixture, FailedCallLeavesTheSlotAsItWas) {
    for (const std::int32_t code : {kProbeFailure, automation::hresult::kDisconnected}) {
        SCOPED_TRACE(code);
        probe->flakyCode = code;
        probe->flakyFailures = 1;
        const Variant slot = Variant::reference(noneYet(ItemType::Int16));
        try {
            excel->call("Fill", {slot, shorts({1, 2})});
            ADD_FAILURE() << "Fill succeeded";
        } catch (const AutomationError& error) {
            EXPECT_EQ(error.number(), code);
        }
        EXPECT_EQ(slot.referenced(), noneYet(ItemType::Int16)) << slot.referenced().describe();
    }
}

// Each refused attempt leaves its writes in the storage: the next one
// must not see them, nor the storage leak them.
TEST_F(ComFixture, RetriedCallStartsEachAttemptFromTheSlotAsItWas) {
    probe->flakyCode = automation::hresult::kCallRejected;
    probe->flakyFailures = 2;
    const Variant slot = Variant::reference(shorts({7, 8}));
    {
        AllocationWatch watch;
        ASSERT_TRUE(watch.watching());
        excel->call("Fill", {slot, shorts({1, 2, 3})});
        EXPECT_EQ(watch.liveBlocks(), 0u) << "task memory left allocated";
        EXPECT_EQ(watch.freedTwice(), 0);
    }
    ASSERT_EQ(probe->received.size(), 3u);
    for (const auto& attempt : probe->received)
        EXPECT_EQ(attempt.args[0], Variant::reference(shorts({7, 8}))) << attempt.args[0].describe();
    EXPECT_EQ(slot.referenced(), shorts({1, 2, 3})) << slot.referenced().describe();
}

}  // namespace
}  // namespace cabledraw::win32::testing
