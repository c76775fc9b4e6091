// The window's last handler: a fault of the program leaving a handler is
// shown in the program's message box, and the window closes on it.

#include <gtest/gtest.h>

#include <stdexcept>

#include "win32ui/dialog_answerer.h"
#include "win32ui/window_fixture.h"

namespace cabledraw::win32::testing {
namespace {

using WindowFault = WindowFixture;

TEST_F(WindowFault, AFaultOfTheProgramInAHandlerIsShownAndClosesTheWindow) {
    MainWindow faulting(model, [](const std::string&) { throw std::out_of_range("no row 7"); });
    faulting.show();
    DialogAnswerer answerer({});
    SendMessageW(faulting.control("Command1"), BM_CLICK, 0, 0);
    EXPECT_TRUE(answerer.wait());
    EXPECT_EQ(answerer.title(), "cabledraw");
    ASSERT_TRUE(faulting.fault());
    EXPECT_EQ(*faulting.fault(), "no row 7");
    EXPECT_EQ(faulting.handle(), nullptr);
}

}  // namespace
}  // namespace cabledraw::win32::testing
