#pragma once
// What both windows share in running the handler of a pressed button: one
// handler at a time (a press that reaches the window while a handler's
// message box or dialog is up is dropped), the busy pointer meanwhile, a
// failure that leaves the handler shown in a message box, and a close asked
// for meanwhile done once the handler has returned. The window knows
// nothing of the commands; a press is handed on by the button's control
// name.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace cabledraw::session {

class Window {
public:
    // Runs to its end before the window answers the user again; a failure
    // the user or the machine caused (an errors::Error) that leaves it is
    // shown in a message box. A fault of the program passes on, to the
    // window's last handler.
    using ButtonHandler = std::function<void(const std::string& buttonName)>;

    explicit Window(ButtonHandler onPress) : onPress_(std::move(onPress)) {}
    virtual ~Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Runs the handler of `buttonName`, unless one is running already.
    void press(const std::string& buttonName);
    // Runs `work` as a handler is run, unless one is running already: the
    // command line's actions, so that a click waits for them as for any
    // handler.
    void runAsHandler(const std::function<void()>& work);
    // Closes the window: at once, or when the running handler returns.
    void requestClose();

    // Modal over the window; returns when the user has answered.
    virtual void showMessageBox(std::string_view text) = 0;
    // Where the window has a status line: how far the running handler has
    // come, and the drawing it saved. A window without one shows neither.
    virtual void showProgress(std::string_view /*text*/, int /*done*/, int /*total*/) {}
    virtual void showSavedDrawing(const std::filesystem::path& /*file*/) {}

protected:
    bool handlerRunning() const { return handlerRunning_; }
    virtual void closeNow() = 0;
    // Runs `work` under the busy pointer.
    virtual void whileBusy(const std::function<void()>& work) = 0;

private:
    ButtonHandler onPress_;
    bool handlerRunning_ = false;
    bool closeRequested_ = false;
};

}  // namespace cabledraw::session
