#include "win32/window/main_window.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "app/control_table.h"
#include "errors/error.h"
#include "session/program_fault.h"
#include "win32/com/utf16.h"
#include "win32/window/busy_cursor.h"
#include "win32/window/control_binding.h"
#include "win32/window/control_windows.h"
#include "win32/window/message_box.h"

namespace cabledraw::win32 {

namespace {

constexpr wchar_t kWindowClass[] = L"CabledrawForm1";
constexpr DWORD kWindowStyle = WS_OVERLAPPEDWINDOW;
// Clear of IDOK and IDCANCEL, which the dialog keys send.
constexpr int kFirstId = 100;

void registerWindowClass(WNDPROC procedure) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    if (GetClassInfoExW(GetModuleHandleW(nullptr), kWindowClass, &windowClass)) return;
    windowClass = WNDCLASSEXW{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = systemCursor(IDC_ARROW);
    windowClass.hIcon = LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_APPLICATION));
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kWindowClass;
    if (!RegisterClassExW(&windowClass)) throw errors::Error(errors::Kind::Io, "the window class was refused");
}

// The frame around a client area of `client`, centred on the work area;
// its edges as wide as the window's own, which follow its monitor.
RECT centredFrame(HWND window, SIZE client) {
    RECT outer, inner;
    GetWindowRect(window, &outer);
    GetClientRect(window, &inner);
    const int width = client.cx + (outer.right - outer.left) - inner.right;
    const int height = client.cy + (outer.bottom - outer.top) - inner.bottom;
    RECT work{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const int left = work.left + (work.right - work.left - width) / 2;
    const int top = work.top + (work.bottom - work.top - height) / 2;
    return {left, top, left + width, top + height};
}

bool isPushButton(HWND window) {
    wchar_t name[16] = {};
    GetClassNameW(window, name, 16);
    const LONG_PTR type = GetWindowLongPtrW(window, GWL_STYLE) & BS_TYPEMASK;
    return lstrcmpiW(name, L"BUTTON") == 0 && (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON);
}

}  // namespace

MainWindow::MainWindow(app::FormModel& model, ButtonHandler onPress)
    : session::Window(std::move(onPress)), model_(model) {
    registerWindowClass(&MainWindow::procedure);
    // Placed once its monitor, and so its resolution, is known.
    window_ = CreateWindowExW(0, kWindowClass, toUtf16(app::kWindowCaption).c_str(), kWindowStyle, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, GetModuleHandleW(nullptr),
                              this);
    if (!window_) throw errors::Error(errors::Kind::Io, "the window was refused: error " + std::to_string(GetLastError()));
    resolution_ = windowResolution(window_);
    font_ = std::make_unique<DialogFont>(resolution_.pixelsPerInchY);
    const RECT frame = centredFrame(window_, clientSize(resolution_));
    SetWindowPos(window_, nullptr, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    createControls();

    subscription_ = model_.subscribe([this](std::string_view name) { showControl(name); });
}

MainWindow::~MainWindow() {
    subscription_ = {};
    if (window_) DestroyWindow(window_);
}

// Created in the order of the tab places, labels and frames included: the
// order of the siblings is the focus order, and a frame lies above its
// controls, whose places are offset by its own.
void MainWindow::createControls() {
    const auto& table = app::controlTable();
    std::vector<const app::ControlEntry*> order;
    for (const auto& tableRow : table) order.push_back(&tableRow);
    std::stable_sort(order.begin(), order.end(),
                     [](const app::ControlEntry* a, const app::ControlEntry* b) { return a->tabIndex < b->tabIndex; });
    byId_.assign(table.size(), nullptr);
    for (const app::ControlEntry* tableRow : order) {
        const int index = static_cast<int>(tableRow - table.data());
        HWND control = createControlWindow(*tableRow, window_, clientRect(*tableRow, resolution_), kFirstId + index,
                                           font_->handle());
        if (!control) throw errors::Error(errors::Kind::Io, "the control " + tableRow->name + " was refused");
        controls_.emplace(tableRow->name, control);
        byId_[static_cast<std::size_t>(index)] = tableRow;
    }
    showingState_ = true;
    for (const auto& tableRow : table) showState(control(tableRow.name), tableRow, model_);
    showingState_ = false;
    updateOptionTabStops();
}

// The window moved to a monitor of another resolution: the frame takes the
// place the system suggests, and the controls and their font follow.
void MainWindow::onResolutionChanged(ScreenResolution resolution, const RECT& suggested) {
    resolution_ = resolution;
    SetWindowPos(window_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    auto font = std::make_unique<DialogFont>(resolution_.pixelsPerInchY);
    for (const auto& tableRow : app::controlTable())
        placeControlWindow(tableRow, control(tableRow.name), clientRect(tableRow, resolution_), font->handle());
    font_ = std::move(font);  // the old one no control shows any more
    InvalidateRect(window_, nullptr, TRUE);
}

HWND MainWindow::control(std::string_view name) const {
    const auto found = controls_.find(name);
    if (found == controls_.end()) throw std::out_of_range("no control named " + std::string(name));
    return found->second;
}

void MainWindow::show() {
    ShowWindow(window_, SW_SHOWNORMAL);
    UpdateWindow(window_);
    SetForegroundWindow(window_);
    lastFocus_ = nullptr;
    restoreFocus();
}

// Activation would otherwise give the focus to the window itself.
void MainWindow::restoreFocus() {
    if (!lastFocus_ || !IsWindow(lastFocus_)) {
        const auto order = app::focusOrder();
        lastFocus_ = order.empty() ? nullptr : control(order.front()->name);
    }
    if (lastFocus_) SetFocus(lastFocus_);
}

void MainWindow::showMessageBox(std::string_view text) { win32::showMessageBox(window_, text); }

void MainWindow::closeNow() {
    if (window_) DestroyWindow(window_);
}

void MainWindow::whileBusy(const std::function<void()>& work) {
    const BusyCursor busy;
    work();
}

void MainWindow::showControl(std::string_view name) {
    if (!window_) return;
    const app::ControlEntry& tableRow = app::controlEntry(name);
    showingState_ = true;
    showState(control(name), tableRow, model_);
    showingState_ = false;
    if (tableRow.kind == app::ControlKind::OptionButton) updateOptionTabStops();
}

// The option group takes one place in the Tab order, on its selected
// button, or on the first when none is selected.
void MainWindow::updateOptionTabStops() {
    std::vector<const app::ControlEntry*> options;
    for (const app::ControlEntry* tableRow : app::focusOrder())
        if (tableRow->kind == app::ControlKind::OptionButton) options.push_back(tableRow);
    const bool noneSelected =
        std::none_of(options.begin(), options.end(), [&](const auto* tableRow) { return model_.selected(tableRow->name); });
    for (const app::ControlEntry* tableRow : options) {
        HWND option = control(tableRow->name);
        const bool stop = model_.selected(tableRow->name) || (noneSelected && tableRow == options.front());
        const LONG_PTR style = GetWindowLongPtrW(option, GWL_STYLE);
        SetWindowLongPtrW(option, GWL_STYLE, stop ? style | WS_TABSTOP : style & ~static_cast<LONG_PTR>(WS_TABSTOP));
    }
}

// Enter presses the focused push button; elsewhere it does nothing.
LRESULT MainWindow::focusedDefaultButton() const {
    HWND focus = GetFocus();
    if (!focus || GetParent(focus) != window_ || !isPushButton(focus)) return 0;
    return MAKELRESULT(GetDlgCtrlID(focus), DC_HASDEFID);
}

void MainWindow::onCommand(HWND control, WORD id, WORD code) {
    if (id < kFirstId || static_cast<std::size_t>(id - kFirstId) >= byId_.size()) return;
    const app::ControlEntry& tableRow = *byId_[id - kFirstId];
    if (tableRow.kind == app::ControlKind::Button) {
        // The focused button is the default one, so that Enter presses it.
        if (code == BN_SETFOCUS) SendMessageW(control, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
        if (code == BN_KILLFOCUS) SendMessageW(control, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
        if (code == BN_CLICKED) press(tableRow.name);
        return;
    }
    if (showingState_) return;
    forwardNotification(control, tableRow, code, model_);
    // An automatic option button has already changed the group itself.
    if (tableRow.kind == app::ControlKind::OptionButton || tableRow.kind == app::ControlKind::CheckBox)
        showControl(tableRow.name);
}

LRESULT CALLBACK MainWindow::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* self = static_cast<MainWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        self->window_ = window;
    }
    auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self) return DefWindowProcW(window, message, wParam, lParam);
    // Nothing may leave a window procedure: the system's code called it.
    try {
        return self->handleMessage(message, wParam, lParam);
    } catch (const std::exception& e) {
        self->endForFault(e.what());
        return 0;
    }
}

void MainWindow::endForFault(std::string_view what) {
    if (fault_) return;
    fault_ = std::string(what);
    win32::showMessageBox(window_, session::programFaultWindowText(what));
    closeNow();
}

LRESULT MainWindow::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    HWND window = window_;
    switch (message) {
        case WM_COMMAND:
            if (lParam) onCommand(reinterpret_cast<HWND>(lParam), LOWORD(wParam), HIWORD(wParam));
            return 0;
        case DM_GETDEFID: return focusedDefaultButton();
        case WM_NEXTDLGCTL: {
            // What a dialog does for IsDialogMessage: lParam set, wParam is
            // the control; otherwise the next (0) or previous tab stop.
            HWND next = lParam ? reinterpret_cast<HWND>(wParam) : GetNextDlgTabItem(window, GetFocus(), wParam != 0);
            if (next) SetFocus(next);
            return 0;
        }
        case WM_SETCURSOR:
            if (BusyCursor::active() && IsWindowEnabled(window)) {
                SetCursor(systemCursor(IDC_WAIT));
                return TRUE;
            }
            break;
        case WM_ACTIVATE:
            if (LOWORD(wParam) == WA_INACTIVE) {
                HWND focus = GetFocus();
                if (focus && IsChild(window, focus)) lastFocus_ = focus;
            } else if (!HIWORD(wParam)) {
                restoreFocus();
            }
            return 0;
        case WM_SETFOCUS: restoreFocus(); return 0;
        case WM_DPICHANGED:
            onResolutionChanged({LOWORD(wParam), HIWORD(wParam)}, *reinterpret_cast<const RECT*>(lParam));
            return 0;
        case WM_CLOSE: requestClose(); return 0;
        case WM_NCDESTROY:
            SetWindowLongPtrW(window, GWLP_USERDATA, 0);
            window_ = nullptr;
            lastFocus_ = nullptr;
            controls_.clear();
            break;
        default: break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace cabledraw::win32
