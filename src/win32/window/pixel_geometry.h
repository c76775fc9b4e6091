#pragma once
// Where a control of the control table lands on the window's monitor: twips
// turned into pixels by the monitor's resolution, frames' children moved by their
// frame's origin (a group box holds no child windows of its own).

#include <windows.h>

#include "app/control_table.h"

namespace cabledraw::win32 {

struct ScreenResolution {
    int pixelsPerInchX = 96;
    int pixelsPerInchY = 96;
};

// LOGPIXELSX and LOGPIXELSY of the screen: the system's resolution, which
// the stock fonts are sized for.
ScreenResolution screenResolution();

// The resolution of the monitor `window` is on (GetDpiForWindow, Windows 10
// 1607 and later); before that, the window's device context's.
ScreenResolution windowResolution(HWND window);

// Rounded to the nearest pixel, halves away from zero.
int twipsToPixels(int twips, int pixelsPerInch);

// The control's rectangle in the window's client coordinates: each level of
// containers converted on its own, as the containers themselves are placed.
RECT clientRect(const app::ControlEntry& tableRow, ScreenResolution resolution);

// The window's client area, 7455 × 4110 twips.
SIZE clientSize(ScreenResolution resolution);

}  // namespace cabledraw::win32
