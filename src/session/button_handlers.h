#pragma once
// Which handler each button of Form1 runs. One table for every front end.

#include <span>
#include <string_view>

#include "app/form1.h"
#include "platform/platform.h"

namespace cabledraw::session {

using ButtonHandler = void (*)(app::Form1& form, platform::Platform& platform);

struct ButtonBinding {
    std::string_view button;  // "Command2"
    ButtonHandler handler;    // null while the button's command is not built
};

std::span<const ButtonBinding> buttonBindings();

// Whether the command of `button` works on the workbook (every one but
// the settings commands and "Закрыть").
bool usesWorkbook(std::string_view button);

// Runs the handler of `button` to its end. A button without a command, and
// a failure of an application, a dialog or a settings file that leaves the
// handler, are reported as shown failures; the program goes on. Any other
// exception is a fault of the program and passes on. Fails with
// std::out_of_range for a name that is no button.
void pressButton(std::string_view button, app::Form1& form, platform::Platform& platform);

}  // namespace cabledraw::session
