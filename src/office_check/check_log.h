#pragma once
// The lines of one check run. Each check tries one member chain on the
// running application and compares what it answered with what the
// commands rely on; a call the application refuses is that check's
// answer. The lines come out in the order the checks ran.

#include <functional>
#include <string>
#include <vector>

namespace cabledraw::office_check {

struct CheckLine {
    bool ok = false;
    std::string chain;     // the member chain tried, as a Basic caller writes it
    std::string expected;  // what the commands rely on
    std::string answered;  // what the application gave
};

// What a probe found: whether the answer is one the commands can live
// with, and the answer as the report gives it.
struct Finding {
    bool ok = false;
    std::string answered;
};

// Thrown by CheckLog when the user asked the run to stop: the checks end,
// what was made is put away.
struct Interrupted {};

class CheckLog {
public:
    // `interrupted` is asked before each check; none: never.
    explicit CheckLog(std::function<bool()> interrupted = {}) : interrupted_(std::move(interrupted)) {}

    // Runs `probe` and records its line; an AutomationError it lets out
    // makes the check differ, with the error as the answer (and what to do
    // when the clipboard was held by another program). Returns whether
    // the check was ok. Throws Interrupted, before the probe, once an
    // interrupt has been asked for.
    bool check(std::string chain, std::string expected, const std::function<Finding()>& probe);
    // Adds to the last line's answer what the user can do about it.
    void adviseOnLast(const std::string& advice);
    // A check that cannot be tried because an earlier one failed.
    void notTried(std::string chain, std::string expected, std::string reason);

    // The checks after this one run whatever is asked: they put things back.
    void stopWatching() { interrupted_ = nullptr; }

    const std::vector<CheckLine>& lines() const { return lines_; }
    bool allOk() const;

private:
    std::function<bool()> interrupted_;
    std::vector<CheckLine> lines_;
};

}  // namespace cabledraw::office_check
