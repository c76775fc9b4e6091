#include "win32/window/dialog_font.h"

#include "win32/window/pixel_geometry.h"

namespace cabledraw::win32 {

DialogFont::DialogFont(int pixelsPerInch) : font_(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT))), owned_(false) {
    LOGFONTW face{};
    if (!GetObjectW(font_, sizeof face, &face)) return;
    face.lfHeight = MulDiv(face.lfHeight, pixelsPerInch, screenResolution().pixelsPerInchY);
    if (HFONT scaled = CreateFontIndirectW(&face)) {
        font_ = scaled;
        owned_ = true;
    }
}

DialogFont::~DialogFont() {
    if (owned_) DeleteObject(font_);
}

}  // namespace cabledraw::win32
