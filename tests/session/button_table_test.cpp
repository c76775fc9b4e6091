// The button table ends a handler on the failures the commands expect and
// lets a fault of the program pass on.

#include <gtest/gtest.h>

#include <stdexcept>

#include "support/fake_platform.h"
#include "session/button_handlers.h"

namespace cabledraw::session {
namespace {

TEST(ButtonTable, ProgramFaultInAHandlerPassesOn) {
    app::Form1 form;
    cabledraw::testing::FakePlatform platform;  // its dialog library is a fault of the program
    platform.folder = "/prog";
    EXPECT_THROW(pressButton("Command4", form, platform), std::logic_error);
    EXPECT_TRUE(platform.messages.empty()) << platform.messages.front();
    EXPECT_TRUE(platform.failures.empty()) << platform.failures.front().text;
}

}  // namespace
}  // namespace cabledraw::session
