#include "office_check/check_log.h"

#include <algorithm>
#include <cstdint>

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
        // CLIPBRD_E_CANT_OPEN to CLIPBRD_E_CANT_CLOSE, still there after the retries.
        const auto number = static_cast<std::uint32_t>(error.number());
        if (number >= 0x800401D0u && number <= 0x800401D4u)
            line.answered += " (what to do: another program holds the clipboard, such as a clipboard manager or a "
                             "remote desktop's clipboard: close it and run the check again)";
    }
    lines_.push_back(std::move(line));
    return lines_.back().ok;
}

void CheckLog::adviseOnLast(const std::string& advice) {
    if (!lines_.empty()) lines_.back().answered += " (what to do: " + advice + ")";
}

void CheckLog::notTried(std::string chain, std::string expected, std::string reason) {
    lines_.push_back(CheckLine{false, std::move(chain), std::move(expected), "not tried: " + std::move(reason)});
}

bool CheckLog::allOk() const {
    return std::all_of(lines_.begin(), lines_.end(), [](const CheckLine& line) { return line.ok; });
}

}  // namespace cabledraw::office_check
