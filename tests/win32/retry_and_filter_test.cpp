// The busy-call policy, and the message filter that applies it when COM
// reports a rejected call. (Calls inside one process never reach a message
// filter, so its answers are checked here directly.)

#include <gtest/gtest.h>

#include "win32/com/com_apartment.h"
#include "win32/com/message_filter.h"
#include "win32/com/retry_policy.h"

namespace cabledraw::win32 {
namespace {

using std::chrono::milliseconds;

RetryPolicy policy() {
    RetryPolicy p;
    p.budget = milliseconds(1000);
    p.interval = milliseconds(250);
    return p;
}

TEST(RetryPolicy, WaitsWhileTheNextAttemptStillFitsTheBudget) {
    const RetryPolicy p = policy();
    EXPECT_EQ(p.nextWait(milliseconds(0)), milliseconds(250));
    EXPECT_EQ(p.nextWait(milliseconds(750)), milliseconds(250));
    EXPECT_EQ(p.nextWait(milliseconds(751)), std::nullopt);
    EXPECT_EQ(p.nextWait(milliseconds(5000)), std::nullopt);
}

TEST(RetryPolicy, KnowsWhichFailuresPassAndDefaultsToTenSeconds) {
    const RetryPolicy p;
    EXPECT_EQ(p.budget, milliseconds(10000));
    EXPECT_TRUE(p.isTransient(RPC_E_CALL_REJECTED));
    EXPECT_TRUE(p.isTransient(RPC_E_SERVERCALL_RETRYLATER));
    EXPECT_TRUE(p.isTransient(CLIPBRD_E_CANT_OPEN));
    EXPECT_TRUE(p.isTransient(static_cast<HRESULT>(0x800AC472)));  // Excel editing a cell
    EXPECT_FALSE(p.isTransient(RPC_E_DISCONNECTED));
    EXPECT_FALSE(p.isTransient(DISP_E_EXCEPTION));
    EXPECT_FALSE(p.isTransient(static_cast<HRESULT>(0x800A03EC)));
}

struct FilterCase {
    const char* name;
    DWORD rejectType;
    DWORD elapsed;
    DWORD answer;
};

const FilterCase kFilterCases[] = {
    {"BusyRetriesAfterTheInterval", SERVERCALL_RETRYLATER, 0, 250},
    {"BusyNearTheEndStillRetries", SERVERCALL_RETRYLATER, 750, 250},
    {"BusyPastTheBudgetGivesUp", SERVERCALL_RETRYLATER, 900, static_cast<DWORD>(-1)},
    {"RefusalIsFinal", SERVERCALL_REJECTED, 0, static_cast<DWORD>(-1)},
};

class BusyFilter : public ::testing::TestWithParam<FilterCase> {};

TEST_P(BusyFilter, AnswersRejectedCallsByThePolicy) {
    auto* filter = new BusyMessageFilter(policy());
    EXPECT_EQ(filter->RetryRejectedCall(nullptr, GetParam().elapsed, GetParam().rejectType), GetParam().answer);
    filter->Release();
}

INSTANTIATE_TEST_SUITE_P(Cases, BusyFilter, ::testing::ValuesIn(kFilterCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BusyFilter, ShortIntervalsStillWaitRatherThanSpin) {
    RetryPolicy quick;
    quick.interval = milliseconds(10);
    auto* filter = new BusyMessageFilter(quick);
    EXPECT_EQ(filter->RetryRejectedCall(nullptr, 0, SERVERCALL_RETRYLATER), 100u);
    EXPECT_EQ(filter->HandleInComingCall(CALLTYPE_TOPLEVEL, nullptr, 0, nullptr), static_cast<DWORD>(SERVERCALL_ISHANDLED));
    filter->Release();
}

TEST(MessageFilterRegistration, InstallsForTheThreadAndPutsThePreviousBack) {
    ComApartment apartment;
    ASSERT_TRUE(apartment.singleThreaded());
    {
        MessageFilterRegistration registration{RetryPolicy{}};
        IMessageFilter* current = nullptr;
        CoRegisterMessageFilter(nullptr, &current);
        ASSERT_NE(current, nullptr);
        // Put it back for the registration to remove.
        IMessageFilter* none = nullptr;
        CoRegisterMessageFilter(current, &none);
        current->Release();
    }
    IMessageFilter* after = nullptr;
    CoRegisterMessageFilter(nullptr, &after);
    EXPECT_EQ(after, nullptr);
}

}  // namespace
}  // namespace cabledraw::win32
