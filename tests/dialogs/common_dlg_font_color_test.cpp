/*
 * Checks how CommonDlg shows the system's font and colour dialogs, with RecordingLibrary in the
 * place of the system. What a test puts into the fields is looked up in the records the library
 * saw: seenFont with seenLogFont, or seenColor. The other way, fillFont and fillColor write into
 * the record as the user's choice would, and the fields are read after the show. A result of 0
 * stands for a dialog that was not accepted, and the fields then have to stay.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "automation/automation_error.h"
#include "dialogs/common_dlg.h"
#include "recording_library.h"

namespace cabledraw::dialogs {
namespace {

using testing::RecordingLibrary;

const platform::Windows1251 kCodePage;

struct WeightCase {
    const char* name;
    std::int32_t fontWeight;
    bool fontBold;
    LONG expected;
};

// A FontWeight of 0 counts as not given, and FontBold then decides between 700 and 400. A weight
// of 300 goes through as it is, even with FontBold true.
const WeightCase kWeightCases[] = {
    {"bold", 0, true, 700},
    {"regular", 0, false, 400},
    {"explicit_weight_wins", 300, true, 300},
};

class CommonDlgFontWeight : public ::testing::TestWithParam<WeightCase> {};

TEST_P(CommonDlgFontWeight, ReachesTheLogFont) {
    RecordingLibrary library;
    CommonDlg dlg(library, kCodePage);
    dlg.FontWeight = GetParam().fontWeight;
    dlg.FontBold = GetParam().fontBold;
    dlg.ShowFont();
    ASSERT_TRUE(library.seenLogFont);
    EXPECT_EQ(library.seenLogFont->lfWeight, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, CommonDlgFontWeight, ::testing::ValuesIn(kWeightCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct HeightCase {
    const char* name;
    float fontSize;
    LONG expected;  // at 96 pixels per inch
};

// The size is rounded to whole points before it is scaled by 96/72, halves going to the even
// neighbour: 10.5 becomes 10, which gives 13.3 and so -13, while 11.5 becomes 12 and gives -16.
// Scaling 10.5 directly would give -14. A size no int can hold ends as 0.
const HeightCase kHeightCases[] = {
    {"ten_points", 10.0f, -13},
    {"half_rounds_to_even_down", 10.5f, -13},
    {"half_rounds_to_even_up", 11.5f, -16},
    {"zero", 0.0f, 0},
    {"beyond_any_int", 1e20f, 0},
};

class CommonDlgFontHeight : public ::testing::TestWithParam<HeightCase> {};

TEST_P(CommonDlgFontHeight, ComesFromPointsAndScreenResolution) {
    RecordingLibrary library;
    CommonDlg dlg(library, kCodePage);
    dlg.FontSize = GetParam().fontSize;
    dlg.ShowFont();
    ASSERT_TRUE(library.seenLogFont);
    EXPECT_EQ(library.seenLogFont->lfHeight, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, CommonDlgFontHeight, ::testing::ValuesIn(kHeightCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CommonDlgFont, BuildsTheRecords) {
    RecordingLibrary library;
    CommonDlg dlg(library, kCodePage);
    dlg.FontName = "Очень длинное имя шрифта для проверки";  // more than 31 bytes
    dlg.FontItalic = true;
    dlg.FontStrikeThrough = true;
    dlg.FontScript = 204;
    dlg.FontStyle = "Курсив";
    dlg.FontColor = 0x0000FF;
    dlg.Min = 8;
    dlg.Max = 72;
    dlg.FontFlags = kFontEnableHook;
    dlg.CallBack = 0x4000;
    dlg.ShowFont();
    ASSERT_TRUE(library.seenFont && library.seenLogFont);
    const auto& font = *library.seenLogFont;
    // The face name field has 32 bytes, the last for the closing NUL. The name is converted first
    // and cut afterwards, so 31 of its 37 characters remain; cutting the UTF-8 text at 31 bytes
    // would leave about half of that.
    const std::string expectedFace = kCodePage.fromUtf8(dlg.FontName).value().substr(0, 31);
    EXPECT_EQ(std::string(font.lfFaceName), expectedFace);
    // A true field arrives as 255, a false one as 0.
    EXPECT_EQ(font.lfItalic, 255);
    EXPECT_EQ(font.lfStrikeOut, 255);
    EXPECT_EQ(font.lfUnderline, 0);
    EXPECT_EQ(font.lfCharSet, 204);
    const auto& choose = *library.seenFont;
    EXPECT_EQ(choose.lStructSize, kFontRecordSize);
    // With neither font kind asked for, both screen and printer fonts are added; the next test
    // names one kind and gets no other.
    EXPECT_EQ(choose.Flags, kFontEnableHook | kFontScreenFonts | kFontPrinterFonts | kFontInitToLogFont);
    EXPECT_EQ(choose.lpfnHook, 0x4000u);
    EXPECT_EQ(choose.rgbColors, 0x0000FFu);
    EXPECT_EQ(choose.nSizeMin, 8);
    EXPECT_EQ(choose.nSizeMax, 72);
    EXPECT_EQ(library.seenStyle, "\xCA\xF3\xF0\xF1\xE8\xE2");
}

TEST(CommonDlgFont, KeepsTheCallersFontKindAndLeavesAnOversizedScriptAtZero) {
    RecordingLibrary library;
    CommonDlg dlg(library, kCodePage);
    dlg.FontFlags = kFontPrinterFonts;
    // lfCharSet is one byte, which 300 does not fit. It goes out as 0 and not as 44, the low byte
    // of 300.
    dlg.FontScript = 300;
    dlg.ShowFont();
    ASSERT_TRUE(library.seenFont && library.seenLogFont);
    EXPECT_EQ(library.seenFont->Flags, kFontPrinterFonts | kFontInitToLogFont);
    EXPECT_EQ(library.seenLogFont->lfCharSet, 0);
    EXPECT_EQ(library.seenLogFont->lfFaceName[0], '\0') << "an empty FontName leaves the face empty";
}

TEST(CommonDlgFont, ReadsTheChosenFontBack) {
    RecordingLibrary library;
    library.fillFont = [](CHOOSEFONTA& r) {
        std::strcpy(r.lpLogFont->lfFaceName, "\xD8\xF0\xE8\xF4\xF2");  // "Шрифт"
        r.lpLogFont->lfWeight = 700;
        r.lpLogFont->lfItalic = 1;
        r.lpLogFont->lfUnderline = 1;
        r.lpLogFont->lfStrikeOut = 0;
        r.lpLogFont->lfCharSet = 204;
        // iPointSize counts tenths of a point, so 105 is 10.5.
        r.iPointSize = 105;
        r.nFontType = kBoldFontType | kScreenFontType;
        r.rgbColors = 0x00FF00;
        std::strcpy(r.lpszStyle, "Bold Italic");
    };
    CommonDlg dlg(library, kCodePage);
    // Set before the show, so that the false expected below can only come from the record.
    dlg.FontStrikeThrough = true;
    dlg.ShowFont();
    EXPECT_EQ(dlg.FontName, "Шрифт");
    EXPECT_EQ(dlg.FontWeight, 700);
    EXPECT_TRUE(dlg.FontBold);
    EXPECT_TRUE(dlg.FontItalic);
    EXPECT_TRUE(dlg.FontUnderline);
    EXPECT_FALSE(dlg.FontStrikeThrough);
    EXPECT_EQ(dlg.FontScript, 204);
    EXPECT_EQ(dlg.FontSize, 10.0f) << "10.5 points come back as whole points";
    EXPECT_EQ(dlg.FontType(), kBoldFontType | kScreenFontType);
    EXPECT_EQ(dlg.FontColor, 0x00FF00);
    EXPECT_EQ(dlg.FontStyle, "Bold Italic");
}

TEST(CommonDlgColor, BuildsAndReadsTheRecord) {
    RecordingLibrary library;
    library.fillColor = [](CHOOSECOLORA& r) {
        r.rgbResult = 0x00336699;
        // lpCustColors points to 16 entries, so this is the last one.
        r.lpCustColors[15] = 0x00ABCDEF;
    };
    CommonDlg dlg(library, kCodePage);
    dlg.Color = 0x00112233;
    dlg.ColorFlags = kColorRgbInit;
    dlg.CallBack = 0x99;
    // The hook flag comes in through Flags and kColorRgbInit through ColorFlags; the record gets
    // both joined.
    dlg.Flags = kColorEnableHook;
    dlg.CustomColors({1, 2, 3});
    dlg.ShowColor();
    ASSERT_TRUE(library.seenColor);
    EXPECT_EQ(library.seenColor->lStructSize, kColorRecordSize);
    EXPECT_EQ(library.seenColor->rgbResult, 0x00112233u);
    EXPECT_EQ(library.seenColor->Flags, kColorRgbInit | kColorEnableHook);
    EXPECT_EQ(library.seenColor->lpfnHook, 0x99u);
    EXPECT_EQ(dlg.Color, 0x00336699);
    const auto colors = dlg.CustomColors();
    EXPECT_EQ(colors[0], 1);
    EXPECT_EQ(colors[2], 3);
    EXPECT_EQ(colors[3], 0) << "a colour the list lacks stays";
    EXPECT_EQ(colors[15], 0x00ABCDEF) << "the dialog edits the custom colours in place";
}

struct ZeroReturnCase {
    const char* name;
    void (CommonDlg::*show)();
    DWORD extendedError;  // ignored by these dialogs: any zero return cancels
};

const ZeroReturnCase kZeroReturnCases[] = {
    {"color_cancelled", &CommonDlg::ShowColor, 0},
    {"color_failed", &CommonDlg::ShowColor, 0xFFFF},
    {"font_cancelled", &CommonDlg::ShowFont, 0},
    {"font_failed", &CommonDlg::ShowFont, 0x2001},
};

class CommonDlgChooseZero : public ::testing::TestWithParam<ZeroReturnCase> {};

// Goes through both values of CancelError. Unlike the file dialogs, which report an extended error
// under another number, these end 0xFFFF and 0x2001 with the same cancel as 0.
TEST_P(CommonDlgChooseZero, FailsAsCancelOnlyWithCancelError) {
    for (const bool cancelError : {false, true}) {
        RecordingLibrary library;
        library.result = 0;
        library.extendedError = GetParam().extendedError;
        CommonDlg dlg(library, kCodePage);
        dlg.CancelError = cancelError;
        dlg.Color = 7;
        dlg.FontName = "Arial";
        try {
            (dlg.*GetParam().show)();
            // Reached only if the show returned normally, as the catch is only if it threw;
            // together the two checks tie the error to CancelError both ways.
            EXPECT_FALSE(cancelError) << "no failure with CancelError true";
        } catch (const automation::AutomationError& error) {
            EXPECT_TRUE(cancelError) << error.description();
            EXPECT_EQ(error.number(), 32755);
            EXPECT_EQ(error.description(), "Cancel was selected.");
        }
        EXPECT_EQ(dlg.Color, 7);
        EXPECT_EQ(dlg.FontName, "Arial");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CommonDlgChooseZero, ::testing::ValuesIn(kZeroReturnCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cabledraw::dialogs
