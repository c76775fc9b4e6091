// A session shows through a front end's interface only while it is
// attached; after that it prints its lines and holds nothing of it.

#include "session/session.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/fake_machine.h"

namespace cabledraw::session {
namespace {

// Attaches a recording front end to a session, sends messages, failures and progress through the
// session, then lets the front end go and sends more. What reaches the front end is kept in a
// vector owned by the test, so it can be compared after the recorder is destroyed. Messages and
// failures are also printed to the two streams, attached or not, which lets the test tell showing
// from printing.
class RecordingInterface final : public UserInterface {
public:
    std::vector<std::string>& shown;
    explicit RecordingInterface(std::vector<std::string>& record) : shown(record) {}

    void showMessage(std::string_view text) override { shown.push_back("message " + std::string(text)); }
    void showFailure(std::string_view text) override { shown.push_back("failure " + std::string(text)); }
    void showProgress(std::string_view text, int, int) override { shown.push_back("progress " + std::string(text)); }
    void showSavedDrawing(const std::filesystem::path& file) override { shown.push_back("drawing " + file.string()); }
    void closeWindow() override { shown.push_back("close"); }
    dialogs::DialogLibrary& dialogLibrary() override { throw std::runtime_error("no dialogs here"); }
};

TEST(SessionInterface, ShowsOnlyWhileAttached) {
    testing::FakeMachine machine;
    std::ostringstream out;
    std::ostringstream err;
    Session session(Options{}, machine, out, err);
    std::vector<std::string> shown;
    {
        RecordingInterface ui(shown);
        std::optional<UserInterfaceAttachment> attached(session.attachUserInterface(ui));
        // Declared after the recorder, so it is destroyed first and detaches while the recorder
        // still exists.
        const UserInterfaceAttachment moved = std::move(*attached);
        attached.reset();  // a moved-from attachment detaches nothing
        session.showMessage("one");
        session.reportFailure("two", platform::FailureDisplay::Shown);
        session.reportFailure("quiet", platform::FailureDisplay::Silent);
        session.showProgress("half", 1, 2);
    }
    // The interface is gone: nothing may reach it any more.
    session.showMessage("three");
    session.reportFailure("four", platform::FailureDisplay::Shown);
    session.closeWindow();
    // The recorder would throw a runtime_error, so the logic_error shows that the session itself
    // answered.
    EXPECT_THROW(session.dialogLibrary(), std::logic_error);

    session.showProgress("gone", 2, 2);
    EXPECT_EQ(shown, (std::vector<std::string>{"message one", "failure two", "progress half"}));
    EXPECT_EQ(out.str(), "message: one\nmessage: three\n");
    // "quiet" is here but not in the shown list: Silent keeps a failure from the window, not from
    // the error stream.
    EXPECT_EQ(err.str(), "error: two\nerror: quiet\nerror: four\n");
    // The request is remembered even though no window was there to close.
    EXPECT_TRUE(session.closeRequested());
}

}  // namespace
}  // namespace cabledraw::session
