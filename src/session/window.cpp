/*
 * Runs one handler at a time and puts off its failure box and any close until it has returned.
 */
#include "session/window.h"

#include <optional>

#include "errors/error.h"
#include "session/window_text.h"

namespace cabledraw::session {

void Window::press(const std::string& buttonName) {
    runAsHandler([&] { onPress_(buttonName); });
}

void Window::runAsHandler(const std::function<void()>& work) {
    if (handlerRunning_) return;
    std::optional<std::string> failure;
    whileBusy([&] {
        handlerRunning_ = true;
        try {
            work();
        } catch (const errors::Error& error) {
            // Only the text is kept here, so that the box opens after the busy pointer has gone.
            failure = windowText(error);
        }
        handlerRunning_ = false;
    });
    if (failure) showMessageBox(*failure);
    if (closeRequested_) closeNow();
}

void Window::requestClose() {
    if (handlerRunning_)
        closeRequested_ = true;
    else
        closeNow();
}

}  // namespace cabledraw::session
