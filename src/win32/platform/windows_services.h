#pragma once
// What the Windows build offers the commands besides its window: COM on
// the window's thread with the busy-call filter, the running applications,
// and the user's number and text conventions. Made once on the window's
// thread, before any call, and kept until the window closes.

#include <string>

#include "platform/machine_services.h"
#include "platform/number_locale.h"
#include "win32/com/com_apartment.h"
#include "win32/com/com_application_source.h"
#include "win32/com/message_filter.h"
#include "win32/platform/system_ansi_code_page.h"
#include "win32/platform/system_clipboard_text.h"

namespace cabledraw::win32 {

class WindowsServices final : public platform::MachineServices {
public:
    // Fails with AutomationError when COM cannot start, with an errors::Error
    // when the program's folder cannot be found.
    explicit WindowsServices(RetryPolicy retry = {});

    automation::ApplicationSource& applications() { return applications_; }

    // platform::MachineServices
    automation::ApplicationSource* runningApplications() override { return &applications_; }
    const platform::NumberLocale& numberLocale() const override { return numberLocale_; }
    const platform::AnsiCodePage& ansiCodePage() const override { return ansiCodePage_; }
    std::string programFolder() const override { return programFolder_; }
    platform::ClipboardText* clipboardText() override { return &clipboard_; }
    // The user's default locale name ("ru-RU") and the ANSI code page's number.
    std::string localeName() const override;
    std::string codePageName() const override;

private:
    // Declared first: COM outlives the filter and every object reached through it.
    ComApartment apartment_;
    MessageFilterRegistration messageFilter_;
    ComApplicationSource applications_;
    SystemAnsiCodePage ansiCodePage_;
    platform::NumberLocale numberLocale_;
    std::string programFolder_;
    SystemClipboardText clipboard_;
};

}  // namespace cabledraw::win32
