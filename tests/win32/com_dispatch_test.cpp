// The COM client against a real IDispatch in the Running Object Table.

#include <chrono>

#include "automation/automation_error.h"
#include "win32/com/com_dispatch.h"
#include "win32/com_fixture.h"

namespace cabledraw::win32::testing {
namespace {

using automation::AutomationError;
using automation::InvokeKind;
using automation::Variant;
using automation::VariantArray;

struct RoundTrip {
    const char* name;
    Variant value;
    VARTYPE wireType;
};

VariantArray block() {
    VariantArray formulas(2, 3);
    formulas.at(0, 0) = Variant("Кабель");
    formulas.at(0, 1) = Variant("=R1C1&\"-\"");
    formulas.at(0, 2) = Variant(std::int32_t{7});
    formulas.at(1, 0) = Variant(2.5);
    formulas.at(1, 1) = Variant();
    formulas.at(1, 2) = Variant(true);
    return formulas;
}

// A cell stream and its formulas, as Visio's SetFormulas takes them.
VariantArray cellStream() {
    return VariantArray::list({std::int16_t{1}, std::int16_t{1}, std::int16_t{0}, std::int16_t{1}, std::int16_t{1},
                               std::int16_t{5}});
}
VariantArray formulaList() { return VariantArray::list({Variant("20 mm"), Variant("292 mm-Height")}); }

class ValueRoundTrip : public ComFixture, public ::testing::WithParamInterface<RoundTrip> {};

TEST_P(ValueRoundTrip, ArrivesWithItsTypeAndComesBackEqual) {
    const RoundTrip& row = GetParam();
    const Variant back = excel->call("Echo", {row.value});
    EXPECT_EQ(back, row.value) << "sent " << row.value.describe() << ", got " << back.describe();
    ASSERT_EQ(lastInvoke().types.size(), 1u);
    EXPECT_EQ(lastInvoke().types[0], row.wireType);
    ASSERT_EQ(lastReceived().args.size(), 1u);
    EXPECT_EQ(lastReceived().args[0], row.value) << lastReceived().args[0].describe();
}

INSTANTIATE_TEST_SUITE_P(
    Values, ValueRoundTrip,
    ::testing::Values(RoundTrip{"CyrillicText", Variant("Основная надпись ф5"), VT_BSTR},
                      RoundTrip{"EmptyText", Variant(""), VT_BSTR},
                      RoundTrip{"Int16", Variant(std::int16_t{-32768}), VT_I2},
                      RoundTrip{"Int32", Variant(std::int32_t{49165}), VT_I4},
                      RoundTrip{"Real", Variant(199.68), VT_R8}, RoundTrip{"True", Variant(true), VT_BOOL},
                      RoundTrip{"False", Variant(false), VT_BOOL}, RoundTrip{"Empty", Variant(), VT_EMPTY},
                      RoundTrip{"Null", Variant::null(), VT_NULL},
                      RoundTrip{"Error", Variant::error(static_cast<std::int32_t>(0x800A07FA)), VT_ERROR},
                      RoundTrip{"Block", Variant(block()), VT_ARRAY | VT_VARIANT},
                      RoundTrip{"ShortList", Variant(cellStream()), VT_ARRAY | VT_I2},
                      RoundTrip{"TextList", Variant(formulaList()), VT_ARRAY | VT_VARIANT},
                      RoundTrip{"EmptyList", Variant(VariantArray::list({})), VT_ARRAY | VT_VARIANT},
                      RoundTrip{"RealList", Variant(VariantArray::list({0.0, 7.874, -1.5})), VT_ARRAY | VT_R8},
                      RoundTrip{"EmptyShortList", Variant(VariantArray::emptyList(automation::ItemType::Int16)),
                                VT_ARRAY | VT_I2},
                      RoundTrip{"EmptyRealList", Variant(VariantArray::emptyList(automation::ItemType::Real)),
                                VT_ARRAY | VT_R8}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ComFixture, BlockTravelsRowsFirstWithBoundsFromOne) {
    excel->call("Echo", {Variant(block())});
    const std::vector<LONG> bounds{1, 2, 1, 3};
    EXPECT_EQ(lastInvoke().arrayBounds, bounds);
}

TEST_F(ComFixture, ListsTravelAsOneDimensionFromZero) {
    excel->call("Echo", {Variant(cellStream()), Variant(formulaList())});
    const std::vector<LONG> bounds{0, 1, 0, 5};  // COM's order: the last argument first
    EXPECT_EQ(lastInvoke().arrayBounds, bounds);
}

TEST_F(ComFixture, ObjectsComeBackAndAreRecognisedAsArguments) {
    const auto child = excel->object("Child");
    EXPECT_EQ(child->get("Name"), Variant("probe.child"));
    EXPECT_EQ(excel->call("IsChild", {Variant(child)}), Variant(true));
    EXPECT_EQ(lastInvoke().types, std::vector<VARTYPE>{VT_DISPATCH});
    EXPECT_EQ(excel->call("IsChild", {Variant(excel)}), Variant(false));
}

TEST_F(ComFixture, ObjectFromElsewhereIsRefusedBeforeTheCall) {
    const auto stranger = std::make_shared<ProbeObject>("stranger");
    try {
        excel->call("IsChild", {Variant(automation::DispatchPtr(stranger))});
        FAIL() << "a foreign object was passed";
    } catch (const AutomationError& error) {
        EXPECT_EQ(error.number(), automation::hresult::kTypeMismatch) << error.description();
    }
    EXPECT_TRUE(log->invokes.empty());
}

TEST_F(ComFixture, PositionalArgumentsGoLastToFirstAndArriveInOrder) {
    excel->call("Echo", {Variant(std::int16_t{1}), Variant("two"), Variant(3.0)});
    EXPECT_EQ(lastInvoke().types, (std::vector<VARTYPE>{VT_R8, VT_BSTR, VT_I2}));
    const std::vector<Variant> expected{Variant(std::int16_t{1}), Variant("two"), Variant(3.0)};
    EXPECT_EQ(lastReceived().args, expected);
}

TEST_F(ComFixture, NamedArgumentsAreResolvedWithTheMemberAndGoFirst) {
    const auto destination = excel->object("Child");
    excel->call("Echo", {Variant("A4")},
                {{"Destination", Variant(destination)}, {"Type", Variant(std::int32_t{0})}});
    EXPECT_EQ(log->nameLookups.back(), (std::vector<std::string>{"Echo", "Destination", "Type"}));
    EXPECT_EQ(lastInvoke().namedArguments, (std::vector<std::string>{"Destination", "Type"}));
    EXPECT_EQ(lastInvoke().types, (std::vector<VARTYPE>{VT_DISPATCH, VT_I4, VT_BSTR}));
    const ReceivedCall& call = lastReceived();
    ASSERT_EQ(call.named.size(), 2u);
    EXPECT_EQ(call.named[0].name, "Destination");
    EXPECT_EQ(call.named[1].name, "Type");
    EXPECT_EQ(call.named[1].value, Variant(std::int32_t{0}));
    EXPECT_EQ(call.args, std::vector<Variant>{Variant("A4")});
}

TEST_F(ComFixture, PutPassesItsValueAsThePropertyPutArgument) {
    excel->put("Value", Variant("=R1C1"));
    EXPECT_EQ(lastInvoke().flags, DISPATCH_PROPERTYPUT);
    EXPECT_EQ(lastInvoke().namedArguments, std::vector<std::string>{"<put>"});
    EXPECT_EQ(lastReceived().kind, InvokeKind::PropertyPut);
    EXPECT_EQ(excel->get("Value"), Variant("=R1C1"));
    EXPECT_EQ(lastInvoke().flags, DISPATCH_PROPERTYGET);

    excel->put("Item", {Variant(std::int32_t{2})}, Variant(12.5));
    EXPECT_EQ(lastInvoke().types, (std::vector<VARTYPE>{VT_R8, VT_I4}));
    EXPECT_EQ(excel->get("Item", {Variant(std::int32_t{2})}), Variant(12.5));
}

TEST_F(ComFixture, MethodsAreCalledAsLateBindingDoesWithTheUsLocale) {
    excel->call("Echo", {Variant(1.0)});
    EXPECT_EQ(lastInvoke().flags, DISPATCH_METHOD | DISPATCH_PROPERTYGET);
    EXPECT_EQ(lastReceived().kind, InvokeKind::Method);
    excel->get("Name");
    for (const auto& invoke : log->invokes) EXPECT_EQ(invoke.locale, 0x0409u) << invoke.member;
}

TEST_F(ComFixture, NamesAreLookedUpOncePerObject) {
    for (int i = 0; i < 3; ++i) excel->call("Echo", {Variant(std::int32_t{i})});
    excel->put("Value", Variant(1.0));
    excel->get("Value");
    EXPECT_EQ(log->nameLookups.size(), 2u);  // Echo, Value
    excel->object("Child")->get("Name");
    excel->object("Child")->get("Name");
    // A new wrapper is a new object: Child once, then Name for each wrapper.
    EXPECT_EQ(log->nameLookups.size(), 5u);
}

TEST_F(ComFixture, RefusedCallCarriesTheApplicationsDeferredReport) {
    try {
        excel->call("Fail");
        FAIL() << "Fail succeeded";
    } catch (const AutomationError& error) {
        EXPECT_EQ(error.number(), kProbeFailure);
        EXPECT_EQ(error.source(), "Probe");
        EXPECT_EQ(error.description(), kProbeFailureText);
    }
}

struct TransientCase {
    const char* name;
    std::int32_t code;
};

class TransientRetry : public ComFixture, public ::testing::WithParamInterface<TransientCase> {};

TEST_P(TransientRetry, RetriesUntilTheCallGoesThrough) {
    probe->flakyCode = GetParam().code;
    probe->flakyFailures = 2;
    EXPECT_EQ(excel->call("Flaky"), Variant("done"));
    EXPECT_EQ(probe->flakyAttempts, 3);
}

TEST_P(TransientRetry, GivesUpWhenTheBudgetIsSpent) {
    probe->flakyCode = GetParam().code;
    probe->flakyFailures = 1000;
    const auto start = std::chrono::steady_clock::now();
    try {
        excel->call("Flaky");
        FAIL() << "Flaky succeeded";
    } catch (const AutomationError& error) {
        EXPECT_EQ(error.number(), GetParam().code);
    }
    const auto spent = std::chrono::steady_clock::now() - start;
    EXPECT_GE(spent, std::chrono::milliseconds(250));
    EXPECT_LT(spent, std::chrono::seconds(3));
    EXPECT_GT(probe->flakyAttempts, 3);
}

INSTANTIATE_TEST_SUITE_P(Codes, TransientRetry,
                         ::testing::Values(TransientCase{"CallRejected", static_cast<std::int32_t>(0x80010001)},
                                           TransientCase{"RetryLater", static_cast<std::int32_t>(0x8001010A)},
                                           TransientCase{"ClipboardHeld", static_cast<std::int32_t>(0x800401D0)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ComFixture, OtherFailuresAreNotRetried) {
    probe->flakyCode = kProbeFailure;
    probe->flakyFailures = 1;
    EXPECT_THROW(excel->call("Flaky"), AutomationError);
    EXPECT_EQ(probe->flakyAttempts, 1);
}

TEST_F(ComFixture, ClosedApplicationIsNamedInTheMessage) {
    probe->flakyCode = automation::hresult::kDisconnected;
    probe->flakyFailures = 1;
    try {
        excel->call("Flaky");
        FAIL() << "Flaky succeeded";
    } catch (const AutomationError& error) {
        EXPECT_EQ(error.number(), automation::hresult::kDisconnected);
        EXPECT_EQ(error.description(), "Excel was closed meanwhile: the call \"Flaky\" could not reach it");
    }
}

}  // namespace
}  // namespace cabledraw::win32::testing
