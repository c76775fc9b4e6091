#include "office_check/check_log.h"

#include <algorithm>

#include "automation/automation_error.h"
#include "office_check/answer_text.h"

namespace cabledraw::office_check {

bool CheckLog::check(std::string chain, std::string expected, const std::function<Finding()>& probe) {
    if (interrupted_ && interrupted_()) throw Interrupted{};
    CheckLine line{false, std::move(chain), std::move(expected), {}};
    try {
        const Finding finding = probe();
        line.ok = finding.ok;
        line.answered = finding.answered;
    } catch (const automation::AutomationError& error) {
        line.answered = failureText(error);
    }
    lines_.push_back(std::move(line));
    return lines_.back().ok;
}

void CheckLog::notTried(std::string chain, std::string expected, std::string reason) {
    lines_.push_back(CheckLine{false, std::move(chain), std::move(expected), "not tried: " + std::move(reason)});
}

bool CheckLog::allOk() const {
    return std::all_of(lines_.begin(), lines_.end(), [](const CheckLine& line) { return line.ok; });
}

}  // namespace cabledraw::office_check
