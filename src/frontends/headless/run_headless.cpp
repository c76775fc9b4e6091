#include "frontends/headless/run_headless.h"

#include "frontends/headless/scripted_interface.h"
#include "session/session.h"

namespace cabledraw::headless {

int runHeadless(session::Session& session) {
    ScriptedInterface ui(session.dialogAnswers(), session.out(), session.ansiCodePage());
    const auto attached = session.attachUserInterface(ui);
    session.startUp();
    session.runActions();
    return session.finish();
}

}  // namespace cabledraw::headless
