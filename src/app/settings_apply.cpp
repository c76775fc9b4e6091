#include "app/settings_apply.h"

#include "app/settings_record.h"
#include "automation/automation_error.h"

namespace cabledraw::app {

std::string textFromLine(const std::optional<std::string>& line) { return line.value_or(std::string()); }

std::optional<int> checkValueFromLine(const std::optional<std::string>& line, const platform::NumberLocale& locale) {
    if (!line) return 0;
    try {
        const int value = locale.toInt16(*line);
        if (value < 0 || value > 2) return std::nullopt;
        return value;
    } catch (const automation::AutomationError&) {
        return std::nullopt;
    }
}

std::optional<bool> selectedFromLine(const std::optional<std::string>& line, const platform::NumberLocale& locale) {
    if (!line) return false;
    if (*line == "Истина") return true;
    if (*line == "Ложь") return false;
    try {
        return locale.toNumber(*line) != 0;
    } catch (const automation::AutomationError&) {
        return std::nullopt;
    }
}

namespace {

// Puts one line into its control; false when it cannot be applied.
bool applyLine(const SettingEntry& setting, const std::optional<std::string>& line, FormModel& form,
               const platform::NumberLocale& locale) {
    switch (setting.kind) {
    case SettingKind::Text:
        form.setText(setting.control, textFromLine(line));
        return true;
    case SettingKind::Check:
        if (const auto value = checkValueFromLine(line, locale)) {
            form.setCheck(setting.control, *value);
            return true;
        }
        return false;
    case SettingKind::Selected:
        if (const auto selected = selectedFromLine(line, locale)) {
            form.setSelected(setting.control, *selected);
            return true;
        }
        return false;
    }
    return false;
}

}  // namespace

ApplyResult applySettingsLines(const SettingsLines& lines, FormModel& form, const platform::NumberLocale& locale,
                               ApplyPolicy policy) {
    ApplyResult result;
    const auto record = settingsRecord();
    for (int k = 1; k <= kSettingCount; ++k) {
        if (applyLine(record[static_cast<std::size_t>(k - 1)], lines.line(k + 1), form, locale)) continue;
        result.unapplied.push_back(k);
        if (policy == ApplyPolicy::StopAtFirstUnappliable) break;
    }
    return result;
}

}  // namespace cabledraw::app
