// A settings file as the program reads it: the line buffer of its bytes in
// the ANSI code page, applied to the controls by both readers' rules. What
// was applied, saved and read again, must apply to the same settings.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/form_model.h"
#include "app/settings_apply.h"
#include "app/settings_file.h"
#include "app/settings_lines.h"
#include "app/settings_text.h"
#include "platform/ansi_code_page.h"
#include "platform/number_locale.h"

using namespace cabledraw;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const platform::Windows1251 codePage;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto lines = app::SettingsLines::split(codePage.toUtf8(bytes));
    if (!lines) return 0;
    for (const char decimal : {',', '.'}) {
        const platform::NumberLocale locale(decimal);
        for (const auto policy : {app::ApplyPolicy::SkipUnappliable, app::ApplyPolicy::StopAtFirstUnappliable}) {
            app::FormModel form;
            app::applySettingsLines(*lines, form, locale, policy);
            const std::string saved = app::settingsText(form);
            const auto again = app::SettingsLines::split(codePage.toUtf8(app::encodeSettingsText(saved, codePage)));
            if (!again) std::abort();
            app::FormModel reread;
            if (!app::applySettingsLines(*again, reread, locale, app::ApplyPolicy::StopAtFirstUnappliable).complete())
                std::abort();
            if (app::settingsText(reread) != saved) std::abort();
        }
    }
    return 0;
}
