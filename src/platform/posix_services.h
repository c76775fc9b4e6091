#pragma once
// The machine as a Linux program sees it: no applications of its own to
// attach to, the number conventions of the process's environment, the
// Cyrillic code page settings files are kept in.

#include "platform/machine_services.h"

namespace cabledraw::platform {

class PosixServices final : public MachineServices {
public:
    // Fails with an errors::Error when the program's folder cannot be found.
    PosixServices();

    automation::ApplicationSource* runningApplications() override { return nullptr; }
    const NumberLocale& numberLocale() const override { return numberLocale_; }
    const AnsiCodePage& ansiCodePage() const override { return ansiCodePage_; }
    std::string programFolder() const override { return programFolder_; }
    ClipboardText* clipboardText() override { return nullptr; }
    // The environment's locale (LC_ALL, LC_NUMERIC, LANG), "C" without one.
    std::string localeName() const override;
    std::string codePageName() const override { return "1251"; }

private:
    NumberLocale numberLocale_;
    Windows1251 ansiCodePage_;
    std::string programFolder_;
};

}  // namespace cabledraw::platform
