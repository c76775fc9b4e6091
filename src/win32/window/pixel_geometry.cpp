#include "win32/window/pixel_geometry.h"

namespace cabledraw::win32 {

namespace {

constexpr int kTwipsPerInch = 1440;

// The resolution of `window`'s device context; the screen's for none.
ScreenResolution contextResolution(HWND window) {
    ScreenResolution resolution;
    if (HDC context = GetDC(window)) {
        resolution.pixelsPerInchX = GetDeviceCaps(context, LOGPIXELSX);
        resolution.pixelsPerInchY = GetDeviceCaps(context, LOGPIXELSY);
        ReleaseDC(window, context);
    }
    return resolution;
}

}  // namespace

ScreenResolution screenResolution() { return contextResolution(nullptr); }

ScreenResolution windowResolution(HWND window) {
    using DpiForWindow = UINT(WINAPI*)(HWND);
    static const auto dpiForWindow = reinterpret_cast<DpiForWindow>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    if (dpiForWindow) {
        if (const UINT dpi = dpiForWindow(window)) return {static_cast<int>(dpi), static_cast<int>(dpi)};
    }
    return contextResolution(window);
}

int twipsToPixels(int twips, int pixelsPerInch) { return MulDiv(twips, pixelsPerInch, kTwipsPerInch); }

RECT clientRect(const app::ControlEntry& tableRow, ScreenResolution resolution) {
    const auto x = [&](int twips) { return twipsToPixels(twips, resolution.pixelsPerInchX); };
    const auto y = [&](int twips) { return twipsToPixels(twips, resolution.pixelsPerInchY); };
    POINT origin{x(tableRow.rect.left), y(tableRow.rect.top)};
    for (std::string container = tableRow.container; !container.empty();) {
        const app::ControlEntry& frame = app::controlEntry(container);
        origin.x += x(frame.rect.left);
        origin.y += y(frame.rect.top);
        container = frame.container;
    }
    return {origin.x, origin.y, origin.x + x(tableRow.rect.width), origin.y + y(tableRow.rect.height)};
}

SIZE clientSize(ScreenResolution resolution) {
    return {twipsToPixels(app::kClientWidthTwips, resolution.pixelsPerInchX),
            twipsToPixels(app::kClientHeightTwips, resolution.pixelsPerInchY)};
}

}  // namespace cabledraw::win32
