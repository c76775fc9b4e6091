// The button table ends a handler on the failures the commands expect and
// lets a fault of the program pass on.

#include <gtest/gtest.h>

#include <stdexcept>

#include "app/fake_platform.h"
#include "session/button_handlers.h"

namespace cabledraw::session {
namespace {

TEST(ButtonTable, ProgramFaultInAHandlerPassesOn) {
    app::Form1 form;
    app::testing::FakePlatform platform("/prog");  // its dialog library is a fault of the program
    EXPECT_THROW(pressButton("Command4", form, platform), std::logic_error);
    EXPECT_TRUE(platform.messages.empty()) << platform.messages.front();
    EXPECT_TRUE(platform.failures.empty()) << platform.failures.front();
}

}  // namespace
}  // namespace cabledraw::session
