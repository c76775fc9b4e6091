#pragma once
// Visio's questions on opening a file (one of another version, one that is
// read-only) answered for one call, so that none of them can stop it
// unseen: Application.AlertResponse IDOK for the call, then put back as
// the user had it, also when the call fails.

#include "automation/automation_error.h"
#include "automation/dispatch.h"

namespace cabledraw::drawing {

// IDOK: what a user answers to those questions.
inline constexpr std::int16_t kAlertAnswer = 1;

// `work()`'s result, with `application`'s alerts answered while it runs.
template <class Work>
auto withAlertsAnswered(automation::Dispatch& application, Work work) {
    const automation::Variant shown = application.get("AlertResponse");
    application.put("AlertResponse", kAlertAnswer);
    try {
        auto result = work();
        application.put("AlertResponse", shown);
        return result;
    } catch (const automation::AutomationError&) {
        try {
            application.put("AlertResponse", shown);
        } catch (const automation::AutomationError&) {
            // The work's own failure is the one to report.
        }
        throw;
    }
}

}  // namespace cabledraw::drawing
