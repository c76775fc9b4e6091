#pragma once
// Where a control of the control table lands on this screen: twips turned
// into pixels by the screen's resolution, frames' children moved by their
// frame's origin (a group box holds no child windows of its own).

#include <windows.h>

#include "app/control_table.h"

namespace cabledraw::win32 {

struct ScreenResolution {
    int pixelsPerInchX = 96;
    int pixelsPerInchY = 96;
};

// LOGPIXELSX and LOGPIXELSY of the screen.
ScreenResolution screenResolution();

// Rounded to the nearest pixel, halves away from zero.
int twipsToPixels(int twips, int pixelsPerInch);

// The control's rectangle in the window's client coordinates: each level of
// containers converted on its own, as the containers themselves are placed.
RECT clientRect(const app::ControlEntry& tableRow, ScreenResolution resolution);

// The window's client area, 7455 × 4110 twips.
SIZE clientSize(ScreenResolution resolution);

}  // namespace cabledraw::win32
