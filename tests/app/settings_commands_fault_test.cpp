// The settings commands report what they expect (a settings file that
// cannot be read or written, a dialog that fails or is cancelled); a fault
// of the program is not taken for a settings failure.

#include <gtest/gtest.h>

#include <stdexcept>

#include "support/fake_platform.h"
#include "app/settings_commands.h"

namespace cabledraw::app {
namespace {

using Command = void (*)(Form1&, platform::Platform&);

class SettingsCommandFault : public ::testing::TestWithParam<Command> {};

TEST_P(SettingsCommandFault, PassesOnWithNothingReported) {
    Form1 form;
    cabledraw::testing::FakePlatform platform;  // its dialog library is a fault of the program
    platform.folder = "/prog";
    EXPECT_THROW(GetParam()(form, platform), std::logic_error);
    EXPECT_TRUE(platform.messages.empty()) << platform.messages.front();
    EXPECT_TRUE(platform.failures.empty()) << platform.failures.front().text;
}

INSTANTIATE_TEST_SUITE_P(SaveAndLoad, SettingsCommandFault, ::testing::Values(&Command4_Click, &Command5_Click));

}  // namespace
}  // namespace cabledraw::app
