#pragma once
// The text of a settings file, built from the controls. Every value is
// written as it stands: texts unchanged (the words "Истина" and "Ложь"
// included), check values as digits, option buttons as "1" or "0".

#include <string>

#include "app/form_model.h"
#include "app/settings_record.h"

namespace cabledraw::app {

// One setting's value as the file holds it.
std::string settingText(const FormModel& form, const SettingEntry& setting);

// The whole content of a settings file: a double quote, CR LF, each of the
// 26 values followed by CR LF, one more CR LF, a double quote and CR LF
// (29 lines). Nothing is escaped.
std::string settingsText(const FormModel& form);

}  // namespace cabledraw::app
