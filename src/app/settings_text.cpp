#include "app/settings_text.h"

namespace cabledraw::app {

namespace {
constexpr std::string_view kLineEnd = "\r\n";
}

std::string settingText(const FormModel& form, const SettingEntry& setting) {
    switch (setting.kind) {
    case SettingKind::Text:
        return form.text(setting.control);
    case SettingKind::Check:
        return std::to_string(form.check(setting.control));
    case SettingKind::Selected:
        return form.selected(setting.control) ? "1" : "0";
    }
    return {};
}

std::string settingsText(const FormModel& form) {
    std::string body(kLineEnd);
    for (const auto& setting : settingsRecord()) {
        body += settingText(form, setting);
        body += kLineEnd;
    }
    body += kLineEnd;
    std::string content = "\"";
    content += body;
    content += '"';
    content += kLineEnd;
    return content;
}

}  // namespace cabledraw::app
