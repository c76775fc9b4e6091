#include "commands/step_runner.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace cabledraw::commands {
namespace {

const automation::AutomationError kRefused(1004, "Excel", "refused");

[[noreturn]] void refuse() { throw kRefused; }

TEST(StepRunnerSkipping, ReportsEachSkippedStepByItsNameAndGoesOn) {
    std::vector<std::string> skipped;
    auto steps = StepRunner::skipAndGoOn([&](std::string_view step, const automation::AutomationError& failure) {
        skipped.push_back(std::string(step) + ": " + failure.description());
    });
    EXPECT_FALSE(steps.run("first", refuse));
    EXPECT_EQ(steps.value("second", [] { return 7; }), 7);
    EXPECT_EQ(steps.value("third", []() -> int { refuse(); }), std::nullopt);
    EXPECT_EQ(skipped, (std::vector<std::string>{"first: refused", "third: refused"}));
}

TEST(StepRunnerStopping, NamesTheInnermostStepThatFailed) {
    auto steps = StepRunner::stopAtFirst();
    try {
        steps.run("outer", [&] { steps.run("inner", refuse); });
        FAIL() << "the failure did not pass on";
    } catch (const StepFailure& failure) {
        EXPECT_EQ(failure.step(), "inner");
        EXPECT_EQ(failure.number(), 1004);
        EXPECT_EQ(failure.source(), "Excel");
        EXPECT_EQ(failure.description(), "refused");
    }
}

// Only an application's failure is a step's failure: a fault of the
// program is neither skipped nor reported, under either rule.
TEST(StepRunner, ProgramFaultPassesThroughUnderEitherRule) {
    int reported = 0;
    auto skipping = StepRunner::skipAndGoOn([&](std::string_view, const automation::AutomationError&) { ++reported; });
    auto stopping = StepRunner::stopAtFirst();
    auto fault = [] { throw std::logic_error("a fault"); };
    EXPECT_THROW(skipping.run("step", fault), std::logic_error);
    EXPECT_THROW(stopping.run("step", fault), std::logic_error);
    EXPECT_EQ(reported, 0);
}

}  // namespace
}  // namespace cabledraw::commands
