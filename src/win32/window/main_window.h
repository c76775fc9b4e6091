#pragma once
// Form1 as a native window: every control of the control table, bound to
// the form model both ways. It knows nothing of the commands; a button
// press is handed to the caller by the button's control name. The keyboard
// works as in a dialog when the message loop hands messages to
// IsDialogMessage (see runMessageLoop).

#include <windows.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/form_model.h"
#include "win32/window/pixel_geometry.h"

namespace cabledraw::win32 {

class MainWindow {
public:
    // Runs to its end before the window answers the user again; the busy
    // pointer shows meanwhile. An exception that leaves it is shown in a
    // message box.
    using ButtonHandler = std::function<void(const std::string& buttonName)>;

    // Creates the window, hidden, centred on the screen's work area.
    // `model` must outlive the window; its later changes are shown at once.
    // Fails with std::runtime_error when the system refuses a window.
    MainWindow(app::FormModel& model, ButtonHandler onPress);
    ~MainWindow();
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    // Null once the window has been closed.
    HWND handle() const { return window_; }
    // The window of control `name`; fails with std::out_of_range for an
    // unknown name.
    HWND control(std::string_view name) const;

    // Shows and activates the window, the focus on the first control of the
    // focus order.
    void show();
    // Closes the window: at once, or when the running handler returns.
    void requestClose();

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void createControls();
    void onCommand(HWND control, WORD id, WORD code);
    void press(const std::string& buttonName);
    void showControl(std::string_view name);
    void updateOptionTabStops();
    LRESULT focusedDefaultButton() const;
    void restoreFocus();

    app::FormModel& model_;
    ButtonHandler onPress_;
    ScreenResolution resolution_;
    HWND window_ = nullptr;
    std::map<std::string, HWND, std::less<>> controls_;
    std::vector<const app::ControlEntry*> byId_;  // control id - kFirstId
    // Cleared when the window goes; the model may outlive it.
    std::shared_ptr<MainWindow*> self_;
    // The control that had the focus when the window was last active.
    HWND lastFocus_ = nullptr;
    bool showingState_ = false;
    bool handlerRunning_ = false;
    bool closeRequested_ = false;
};

}  // namespace cabledraw::win32
