#pragma once
// A machine with no running applications and no clipboard, in Russian
// number notation: what a session needs to start without an office.

#include <string>

#include "platform/ansi_code_page.h"
#include "platform/machine_services.h"
#include "platform/number_locale.h"

namespace cabledraw::testing {

class FakeMachine final : public platform::MachineServices {
public:
    automation::ApplicationSource* runningApplications() override { return nullptr; }
    const platform::NumberLocale& numberLocale() const override { return locale_; }
    const platform::AnsiCodePage& ansiCodePage() const override { return codePage_; }
    std::string programFolder() const override { return folder; }
    platform::ClipboardText* clipboardText() override { return nullptr; }
    std::string localeName() const override { return "ru-RU"; }
    std::string codePageName() const override { return "1251"; }

    // The folder of the program's own files: the stencil, the templates.
    std::string folder = ".";

private:
    platform::NumberLocale locale_{','};
    platform::Windows1251 codePage_;
};

}  // namespace cabledraw::testing
