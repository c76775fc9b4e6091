#include "commands/step_runner.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "automation/automation_error.h"

namespace cabledraw::commands {
namespace {

const automation::AutomationError kRefused(1004, "Excel", "refused");

[[noreturn]] void refuse() { throw kRefused; }

TEST(StepRunnerSkipping, ReportsEachSkippedStepByItsNameAndGoesOn) {
    std::vector<std::string> skipped;
    auto steps = StepRunner::skipAndGoOn([&](std::string_view step, const errors::Error& failure) {
        skipped.push_back(std::string(step) + ": " + failure.what());
    });
    EXPECT_FALSE(steps.run("first", refuse));
    EXPECT_EQ(steps.value("second", [] { return 7; }), 7);
    EXPECT_EQ(steps.value("third", []() -> int { refuse(); }), std::nullopt);
    EXPECT_FALSE(steps.run("fourth", [] { throw StepRefusal("the sheet has nothing on it"); }));
    EXPECT_EQ(skipped, (std::vector<std::string>{"first: refused", "third: refused", "fourth: the sheet has nothing on it"}));
}

TEST(StepRunnerStopping, NamesTheInnermostStepThatFailed) {
    auto steps = StepRunner::stopAtFirst();
    try {
        steps.run("outer", [&] { steps.run("inner", refuse); });
        FAIL() << "the failure did not pass on";
    } catch (const StepFailure& failure) {
        EXPECT_EQ(failure.step(), "inner");
        EXPECT_EQ(failure.kind(), errors::Kind::Application);
        EXPECT_STREQ(failure.what(), "refused");
    }
}

// Only a failure the applications, the user or the machine caused is a
// step's failure: a fault of the program is neither skipped nor reported,
// under either rule.
TEST(StepRunner, ProgramFaultPassesThroughUnderEitherRule) {
    int reported = 0;
    auto skipping = StepRunner::skipAndGoOn([&](std::string_view, const errors::Error&) { ++reported; });
    auto stopping = StepRunner::stopAtFirst();
    auto fault = [] { throw std::logic_error("a fault"); };
    EXPECT_THROW(skipping.run("step", fault), std::logic_error);
    EXPECT_THROW(stopping.run("step", fault), std::logic_error);
    EXPECT_EQ(reported, 0);
}

}  // namespace
}  // namespace cabledraw::commands
