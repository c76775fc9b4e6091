#pragma once
// The application's font for the window: the twips layout was made for the
// narrow 8-point dialog font of Windows, and the desktop's usual font would
// cut the captions off.

namespace cabledraw::qt {

// Once the application is made, before the window is.
void useWindowFont();

}  // namespace cabledraw::qt
