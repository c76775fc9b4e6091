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
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/form_model.h"
#include "session/window.h"
#include "win32/window/dialog_font.h"
#include "win32/window/pixel_geometry.h"

namespace cabledraw::win32 {

class MainWindow final : public session::Window {
public:
    // Creates the window, hidden, centred on the screen's work area, sized
    // for its monitor's resolution and following it to another monitor.
    // `model` must outlive the window; its later changes are shown at once.
    // Fails with an errors::Error when the system refuses a window.
    MainWindow(app::FormModel& model, ButtonHandler onPress);
    ~MainWindow() override;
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
    void showMessageBox(std::string_view text) override;

    // The window's last handler: a fault of the program that leaves the
    // handling of a message, or the run's start, is told in a message box
    // and closes the window; the run then ends with
    // session::kProgramFaultStatus. Told once.
    void endForFault(std::string_view what);
    // What that fault said, once one ended the window.
    const std::optional<std::string>& fault() const { return fault_; }

private:
    void closeNow() override;
    void whileBusy(const std::function<void()>& work) override;
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void createControls();
    void onResolutionChanged(ScreenResolution resolution, const RECT& suggested);
    void onCommand(HWND control, WORD id, WORD code);
    void showControl(std::string_view name);
    void updateOptionTabStops();
    LRESULT focusedDefaultButton() const;
    void restoreFocus();

    app::FormModel& model_;
    ScreenResolution resolution_;
    // Outlives the controls, which are destroyed with the window.
    std::unique_ptr<DialogFont> font_;
    HWND window_ = nullptr;
    std::map<std::string, HWND, std::less<>> controls_;
    std::vector<const app::ControlEntry*> byId_;  // control id - kFirstId
    // The control that had the focus when the window was last active.
    HWND lastFocus_ = nullptr;
    bool showingState_ = false;
    std::optional<std::string> fault_;
    // The model may outlive the window.
    app::FormModel::Subscription subscription_;
};

}  // namespace cabledraw::win32
