/*
 * Tells Automation failures from others by their dynamic type and builds the text for each.
 */
#include "session/failure_text.h"

#include <cstdint>
#include <cstdio>

#include "automation/automation_error.h"

namespace cabledraw::session {

std::string failureText(const std::exception& failure) {
    const auto* automation = dynamic_cast<const automation::AutomationError*>(&failure);
    if (!automation) return failure.what();
    char number[16];
    // A negative number is an HRESULT failure: the unsigned cast turns -2147352567 into
    // 0x80020009, ten characters of the buffer's sixteen.
    if (automation->number() < 0)
        std::snprintf(number, sizeof number, "0x%08X", static_cast<std::uint32_t>(automation->number()));
    else
        std::snprintf(number, sizeof number, "%d", static_cast<int>(automation->number()));
    return automation->description() + " (" + automation->source() + ", " + number + ")";
}

}  // namespace cabledraw::session
