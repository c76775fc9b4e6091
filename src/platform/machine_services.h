#pragma once
// What the machine the program runs on gives a session: the applications
// running on it, the user's number and text conventions, the program's
// folder. One per platform; made by the program before its session and
// kept until the session has ended.

#include <string>

#include "automation/application_source.h"
#include "platform/ansi_code_page.h"
#include "platform/clipboard_text.h"
#include "platform/number_locale.h"

namespace cabledraw::platform {

class MachineServices {
public:
    virtual ~MachineServices() = default;

    // The system's own running applications; nothing where the system has
    // none to attach to, and only a simulated office can stand in.
    virtual automation::ApplicationSource* runningApplications() = 0;
    virtual const NumberLocale& numberLocale() const = 0;
    virtual const AnsiCodePage& ansiCodePage() const = 0;
    virtual std::string programFolder() const = 0;

    // The system clipboard's text; nothing where the system has no
    // clipboard of its own.
    virtual ClipboardText* clipboardText() = 0;
    // How the machine names its user's locale and ANSI code page, for
    // reports: "ru-RU" and "1251", say.
    virtual std::string localeName() const = 0;
    virtual std::string codePageName() const = 0;
};

}  // namespace cabledraw::platform
