#pragma once
// The records the system's common dialog functions take, written from
// their field lists so that a Windows build can hand them to the real
// functions as they are: the fields, their order and their widths mirror
// the system's layout, pointers and handles being pointer-sized. On a
// 32-bit build the sizes are the system's 32-bit sizes; on a 64-bit build
// they are the natural 64-bit ones, which is what the 64-bit system wants.

#include <cstddef>
#include <cstdint>

namespace cabledraw::dialogs {

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using BOOL = std::int32_t;
using LONG = std::int32_t;  // 32 bits on every Windows data model
using COLORREF = DWORD;     // 0x00BBGGRR
using LPARAM = std::intptr_t;
using HWND = void*;
using HDC = void*;
using HINSTANCE = void*;
// The address of a hook procedure; the library calls it only when the
// record's flags ask for a hook.
using HOOKPROC_ADDRESS = std::uintptr_t;

// The extended-error codes this system tells apart.
inline constexpr DWORD kStructSizeError = 0x0001;
inline constexpr DWORD kInitializationError = 0x0002;
inline constexpr DWORD kBufferTooSmallError = 0x3003;

// Flags of the Open and Save As dialogs.
inline constexpr DWORD kOpenOverwritePrompt = 0x00000002;
inline constexpr DWORD kOpenEnableHook = 0x00000020;
inline constexpr DWORD kOpenAllowMultiSelect = 0x00000200;
inline constexpr DWORD kOpenExtensionDifferent = 0x00000400;
inline constexpr DWORD kOpenFileMustExist = 0x00001000;
inline constexpr DWORD kOpenExplorer = 0x00080000;

// Flags of the Color dialog.
inline constexpr DWORD kColorRgbInit = 0x00000001;
inline constexpr DWORD kColorEnableHook = 0x00000010;

// Flags and font types of the Font dialog.
inline constexpr DWORD kFontScreenFonts = 0x00000001;
inline constexpr DWORD kFontPrinterFonts = 0x00000002;
inline constexpr DWORD kFontEnableHook = 0x00000008;
inline constexpr DWORD kFontInitToLogFont = 0x00000040;
inline constexpr DWORD kFontUseStyle = 0x00000080;
inline constexpr WORD kBoldFontType = 0x0100;
inline constexpr WORD kItalicFontType = 0x0200;
inline constexpr WORD kRegularFontType = 0x0400;
inline constexpr WORD kScreenFontType = 0x2000;

// GetDeviceCaps indexes.
inline constexpr int kPixelsPerInchX = 88;
inline constexpr int kPixelsPerInchY = 90;

inline constexpr DWORD kPlatformWin32Nt = 2;

struct OPENFILENAMEA {
    DWORD lStructSize;
    HWND hwndOwner;
    HINSTANCE hInstance;
    const char* lpstrFilter;  // description NUL pattern NUL ... NUL
    char* lpstrCustomFilter;
    DWORD nMaxCustFilter;
    DWORD nFilterIndex;  // from 1
    char* lpstrFile;
    DWORD nMaxFile;  // in characters, the terminating NUL included
    char* lpstrFileTitle;
    DWORD nMaxFileTitle;
    const char* lpstrInitialDir;
    const char* lpstrTitle;
    DWORD Flags;
    WORD nFileOffset;     // position of the name in lpstrFile, from 0
    WORD nFileExtension;  // position of the extension in lpstrFile, from 0
    const char* lpstrDefExt;
    LPARAM lCustData;
    HOOKPROC_ADDRESS lpfnHook;
    const char* lpTemplateName;
    // The long record only.
    void* pvReserved;
    DWORD dwReserved;
    DWORD FlagsEx;
};

// The short record ends before the long record's reserved fields.
inline constexpr DWORD kShortOpenFileNameSize = offsetof(OPENFILENAMEA, pvReserved);
inline constexpr DWORD kLongOpenFileNameSize = sizeof(OPENFILENAMEA);

struct CHOOSECOLORA {
    DWORD lStructSize;
    HWND hwndOwner;
    HWND hInstance;
    COLORREF rgbResult;
    COLORREF* lpCustColors;  // sixteen colours, read and written in place
    DWORD Flags;
    LPARAM lCustData;
    HOOKPROC_ADDRESS lpfnHook;
    const char* lpTemplateName;
};

inline constexpr int kFaceNameSize = 32;

struct LOGFONTA {
    LONG lfHeight;  // negative: the character height in pixels
    LONG lfWidth;
    LONG lfEscapement;
    LONG lfOrientation;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    char lfFaceName[kFaceNameSize];
};

struct CHOOSEFONTA {
    DWORD lStructSize;
    HWND hwndOwner;
    HDC hDC;
    LOGFONTA* lpLogFont;
    std::int32_t iPointSize;  // tenths of a point
    DWORD Flags;
    COLORREF rgbColors;
    LPARAM lCustData;
    HOOKPROC_ADDRESS lpfnHook;
    const char* lpTemplateName;
    HINSTANCE hInstance;
    char* lpszStyle;  // at least kFaceNameSize characters when kFontUseStyle is set
    WORD nFontType;
    WORD alignmentPadding;
    std::int32_t nSizeMin;
    std::int32_t nSizeMax;
};

struct OSVERSIONINFOA {
    DWORD dwOSVersionInfoSize;
    DWORD dwMajorVersion;
    DWORD dwMinorVersion;
    DWORD dwBuildNumber;
    DWORD dwPlatformId;
    char szCSDVersion[128];
};

// The extended form continues the basic one; the library tells them apart
// by dwOSVersionInfoSize.
struct OSVERSIONINFOEXA : OSVERSIONINFOA {
    WORD wServicePackMajor;
    WORD wServicePackMinor;
    WORD wSuiteMask;
    BYTE wProductType;
    BYTE wReserved;
};

inline constexpr DWORD kColorRecordSize = sizeof(CHOOSECOLORA);
inline constexpr DWORD kFontRecordSize = sizeof(CHOOSEFONTA);

static_assert(sizeof(LOGFONTA) == 60);
static_assert(sizeof(OSVERSIONINFOA) == 148);
static_assert(sizeof(OSVERSIONINFOEXA) == 156);
#if UINTPTR_MAX == 0xFFFFFFFFu
static_assert(kShortOpenFileNameSize == 76 && kLongOpenFileNameSize == 88);
static_assert(kColorRecordSize == 36);
static_assert(kFontRecordSize == 60);
#else
static_assert(kShortOpenFileNameSize == 136 && kLongOpenFileNameSize == 152);
static_assert(kColorRecordSize == 72);
static_assert(kFontRecordSize == 104);
#endif

}  // namespace cabledraw::dialogs
