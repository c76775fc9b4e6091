#pragma once
// A command's failure rule, written once: every step of a command runs
// through a StepRunner under the name it is reported by, and the runner
// either lets the step's failure end the command or skips the step and
// goes on with the next. The workbook commands and the page layout stop at
// the first failure; the draw command around the layout skips and goes on.
//
// A step is a callable; it fails by throwing an errors::Error: an
// AutomationError (a call an application refuses, or a number conversion
// that fails), a StepRefusal (the step's own finding that what the
// applications gave it cannot be worked on), or the machine's failure.
// Other exceptions are faults of the program and always pass through.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "errors/error.h"

namespace cabledraw::commands {

enum class FailureRule {
    StopAtFirst,  // the failure ends the command; what was done stays
    SkipAndGoOn,  // the failing step is left out, the next one runs
};

// A step's own finding that what the applications gave it cannot be
// worked on: a closing sheet with nothing on it, a paste that made no
// linked block.
class StepRefusal : public errors::Error {
public:
    explicit StepRefusal(const std::string& what) : Error(errors::Kind::Application, what) {}
};

// The failure that ended a StopAtFirst runner's step, as it was told, with
// the name of the step it ended.
class StepFailure : public errors::Error {
public:
    StepFailure(std::string step, const errors::Error& cause) : errors::Error(cause), step_(std::move(step)) {}

    const std::string& step() const { return step_; }

private:
    std::string step_;
};

class StepRunner {
public:
    // Told of every failure a SkipAndGoOn runner skips, with the step's name.
    using SkippedFailure = std::function<void(std::string_view step, const errors::Error&)>;

    static StepRunner stopAtFirst() { return StepRunner(FailureRule::StopAtFirst, {}); }
    static StepRunner skipAndGoOn(SkippedFailure onSkipped) {
        return StepRunner(FailureRule::SkipAndGoOn, std::move(onSkipped));
    }

    // Runs a step without a result. Returns true when it completed, false
    // when it failed and was skipped; under StopAtFirst the failure passes
    // on as a StepFailure naming the step.
    template <class Step>
    bool run(std::string_view name, Step&& step) {
        return value(name,
                     [&] {
                         std::forward<Step>(step)();
                         return true;
                     })
            .has_value();
    }

    // Runs a step that yields a value: the value, or nothing when the step
    // failed and was skipped, so what depends on it is left out.
    template <class Step>
    auto value(std::string_view name, Step&& step) -> std::optional<std::invoke_result_t<Step>> {
        try {
            return std::forward<Step>(step)();
        } catch (const StepFailure& failure) {
            // A step run inside this one failed and is named already.
            if (rule_ == FailureRule::StopAtFirst) throw;
            return skipped(name, failure);
        } catch (const errors::Error& failure) {
            if (rule_ == FailureRule::StopAtFirst) throw StepFailure(std::string(name), failure);
            return skipped(name, failure);
        }
    }

private:
    StepRunner(FailureRule rule, SkippedFailure onSkipped) : rule_(rule), onSkipped_(std::move(onSkipped)) {}

    std::nullopt_t skipped(std::string_view name, const errors::Error& failure) const {
        if (onSkipped_) onSkipped_(name, failure);
        return std::nullopt;
    }

    FailureRule rule_;
    SkippedFailure onSkipped_;
};

}  // namespace cabledraw::commands
