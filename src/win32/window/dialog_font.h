#pragma once
// The dialog font at a monitor's resolution: the stock one is sized for the
// system's, which a window on another monitor (or a system that scales
// nothing for a window aware of its monitor) would show too small or too
// large.

#include <windows.h>

namespace cabledraw::win32 {

class DialogFont {
public:
    // The stock DEFAULT_GUI_FONT scaled to `pixelsPerInch`; the stock font
    // itself when the system refuses a new one.
    explicit DialogFont(int pixelsPerInch);
    ~DialogFont();
    DialogFont(const DialogFont&) = delete;
    DialogFont& operator=(const DialogFont&) = delete;

    HFONT handle() const { return font_; }

private:
    HFONT font_;
    bool owned_;
};

}  // namespace cabledraw::win32
