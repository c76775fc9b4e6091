// A window's button presses, one handler at a time: what a handler's
// message box lets through, a close asked for meanwhile, and a failure.

#include "session/window.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "errors/error.h"

namespace cabledraw::session {
namespace {

// Records what the window does, in order, and runs each button's handler
// from the table.
class RecordingWindow final : public Window {
public:
    std::vector<std::string> events;
    std::map<std::string, std::function<void()>> handlers;

    RecordingWindow()
        : Window([this](const std::string& button) {
              events.push_back("run " + button);
              if (const auto found = handlers.find(button); found != handlers.end()) found->second();
          }) {}

    void showMessageBox(std::string_view text) override { events.push_back("box " + std::string(text)); }

private:
    void closeNow() override { events.push_back("closed"); }
    void whileBusy(const std::function<void()>& work) override {
        events.push_back("busy");
        work();
        events.push_back("idle");
    }
};

using Events = std::vector<std::string>;

// A message box's own loop hands the window the user's clicks while the
// handler waits for it; they must not start a second handler, nor one
// beside the command line's actions.
TEST(WindowPress, APressWhileAHandlerRunsIsDropped) {
    RecordingWindow window;
    window.handlers["Command2"] = [&] {
        window.press("Command3");
        window.press("Command2");
    };
    window.press("Command2");
    window.runAsHandler([&] {
        window.events.push_back("actions");
        window.press("Command3");
    });
    window.press("Command3");
    EXPECT_EQ(window.events, (Events{"busy", "run Command2", "idle", "busy", "actions", "idle", "busy", "run Command3",
                                     "idle"}));
}

TEST(WindowPress, ACloseAskedByTheHandlerWaitsForItsEnd) {
    RecordingWindow window;
    window.handlers["Command1"] = [&] {
        window.requestClose();
        window.events.push_back("still open");
    };
    window.press("Command1");
    EXPECT_EQ(window.events, (Events{"busy", "run Command1", "still open", "idle", "closed"}));

    RecordingWindow idle;
    idle.requestClose();
    EXPECT_EQ(idle.events, Events{"closed"}) << "without a handler the close is at once";
}

TEST(WindowPress, AFailureLeavingTheHandlerIsShownAndTheWindowGoesOn) {
    RecordingWindow window;
    window.handlers["Command4"] = [] { throw errors::Error(errors::Kind::Missing, "no file"); };
    window.press("Command4");
    window.press("Command5");
    EXPECT_EQ(window.events, (Events{"busy", "run Command4", "idle", "box no file", "busy", "run Command5", "idle"}));
}

// A fault of the program is no failure to show and go on from: it reaches
// the front end's last handler.
TEST(WindowPress, AFaultOfTheProgramPassesOn) {
    RecordingWindow window;
    window.handlers["Command4"] = [] { throw std::out_of_range("no control named Command9"); };
    EXPECT_THROW(window.press("Command4"), std::out_of_range);
    EXPECT_EQ(window.events, (Events{"busy", "run Command4"}));
}

}  // namespace
}  // namespace cabledraw::session
