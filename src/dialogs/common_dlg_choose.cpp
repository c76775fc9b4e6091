// The Color and Font dialogs of CommonDlg.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "automation/automation_error.h"
#include "dialogs/ansi_text.h"
#include "dialogs/common_dlg.h"
#include "platform/number_locale.h"

namespace cabledraw::dialogs {

namespace {

[[noreturn]] void failCancelled() { throw automation::AutomationError(kCancelSelected, "CommonDlg", "Cancel was selected."); }

BYTE flagByte(bool value) { return value ? 255 : 0; }

HOOKPROC_ADDRESS hookAddress(std::int32_t callBack) {
    return static_cast<HOOKPROC_ADDRESS>(static_cast<std::uint32_t>(callBack));
}

}  // namespace

// The records of the Font dialog with the style buffer they point into.
struct CommonDlg::FontRecords {
    LOGFONTA font{};
    CHOOSEFONTA choose{};
    std::string style;
};

void CommonDlg::ShowColor() {
    CHOOSECOLORA record{};
    std::array<COLORREF, 16> colors{};
    BuildColorRecord(record, colors);
    const BOOL chosen = library_.ChooseColorA(&record);
    // The dialog edits the custom colours in place, whatever the outcome.
    std::transform(colors.begin(), colors.end(), customColors_.begin(),
                   [](COLORREF color) { return static_cast<std::int32_t>(color); });
    if (chosen != 0) {
        ReadColorRecord(record);
        return;
    }
    if (CancelError) failCancelled();
}

void CommonDlg::ShowFont() {
    FontRecords records;
    BuildFontRecords(records);
    if (library_.ChooseFontA(&records.choose) != 0) {
        ReadFontRecords(records);
        return;
    }
    if (CancelError) failCancelled();
}

void CommonDlg::BuildColorRecord(CHOOSECOLORA& record, std::array<COLORREF, 16>& colors) const {
    std::transform(customColors_.begin(), customColors_.end(), colors.begin(),
                   [](std::int32_t color) { return static_cast<COLORREF>(color); });
    record = CHOOSECOLORA{};
    record.lStructSize = kColorRecordSize;
    record.hwndOwner = reinterpret_cast<HWND>(static_cast<std::intptr_t>(hWndOwner));
    record.rgbResult = static_cast<COLORREF>(Color);
    record.lpCustColors = colors.data();
    record.Flags = static_cast<DWORD>(ColorFlags) | static_cast<DWORD>(Flags);
    if (record.Flags & kColorEnableHook) record.lpfnHook = hookAddress(CallBack);
}

void CommonDlg::ReadColorRecord(const CHOOSECOLORA& record) { Color = static_cast<std::int32_t>(record.rgbResult); }

void CommonDlg::BuildFontRecords(FontRecords& records) const {
    LOGFONTA& font = records.font;
    if (!FontName.empty()) CopyFaceName(font);
    font.lfHeight = FontHeightFromSize();
    font.lfStrikeOut = flagByte(FontStrikeThrough);
    font.lfUnderline = flagByte(FontUnderline);
    font.lfItalic = flagByte(FontItalic);
    // A character set that is no byte leaves the default.
    if (FontScript >= 0 && FontScript <= 255) font.lfCharSet = static_cast<BYTE>(FontScript);
    font.lfWeight = FontWeight != 0 ? FontWeight : (FontBold ? 700 : 400);

    // The dialog may write the chosen style back, which needs room.
    records.style = toAnsi(FontStyle);
    records.style.resize(std::max<std::size_t>(records.style.size() + 1, kFaceNameSize), '\0');

    CHOOSEFONTA& choose = records.choose;
    choose.lStructSize = kFontRecordSize;
    choose.lpLogFont = &font;
    choose.hwndOwner = reinterpret_cast<HWND>(static_cast<std::intptr_t>(hWndOwner));
    choose.lpszStyle = records.style.data();
    choose.rgbColors = static_cast<COLORREF>(FontColor);
    choose.nSizeMin = Min;
    choose.nSizeMax = Max;
    choose.Flags = static_cast<DWORD>(Flags) | static_cast<DWORD>(FontFlags);
    if ((choose.Flags & (kFontScreenFonts | kFontPrinterFonts)) == 0) choose.Flags |= kFontScreenFonts | kFontPrinterFonts;
    choose.Flags |= kFontInitToLogFont;
    if (choose.Flags & kFontEnableHook) choose.lpfnHook = hookAddress(CallBack);
}

void CommonDlg::ReadFontRecords(const FontRecords& records) {
    const LOGFONTA& font = records.font;
    const CHOOSEFONTA& choose = records.choose;
    std::string fontName = TrimAtNull(fromAnsi(std::string_view(font.lfFaceName, kFaceNameSize)));
    std::string fontStyle = TrimAtNull(fromAnsi(records.style));

    FontName = std::move(fontName);
    FontColor = static_cast<std::int32_t>(choose.rgbColors);
    FontItalic = font.lfItalic != 0;
    FontBold = (choose.nFontType & kBoldFontType) != 0;
    FontWeight = font.lfWeight;
    FontSize = static_cast<float>(choose.iPointSize / 10);
    FontStrikeThrough = font.lfStrikeOut != 0;
    FontUnderline = font.lfUnderline != 0;
    FontScript = font.lfCharSet;
    FontStyle = std::move(fontStyle);
    fontType_ = choose.nFontType;
}

LONG CommonDlg::FontHeightFromSize() const {
    const HDC screen = library_.GetDC(nullptr);
    if (screen == nullptr) return 0;
    const double points = platform::roundHalfEven(FontSize);
    LONG height = 0;
    if (std::isfinite(points) && std::fabs(points) <= std::numeric_limits<int>::max())
        height = -library_.MulDiv(static_cast<int>(points), library_.GetDeviceCaps(screen, kPixelsPerInchY), 72);
    library_.ReleaseDC(nullptr, screen);
    return height;
}

void CommonDlg::CopyFaceName(LOGFONTA& font) const {
    const std::string name = toAnsi(FontName);
    const std::size_t length = std::min<std::size_t>(name.size(), kFaceNameSize - 1);
    std::memcpy(font.lfFaceName, name.data(), length);
    font.lfFaceName[length] = '\0';
}

}  // namespace cabledraw::dialogs
