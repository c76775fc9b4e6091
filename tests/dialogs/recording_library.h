#pragma once
// The system's dialog library as a test sees it: it keeps what each dialog
// was handed and answers with what the test scripted, at the record level.

#include <functional>
#include <optional>
#include <string>

#include "dialogs/stand_in_system.h"

namespace cabledraw::dialogs::testing {

// What an Open or Save As dialog was handed, copied while it was shown.
struct SeenFileRecord {
    DWORD structSize = 0;
    std::string filter;        // up to and including the list's closing NUL
    std::string fileBuffer;    // all nMaxFile characters
    std::string customFilter;  // all nMaxCustFilter characters
    DWORD titleBufferSize = 0;
    std::optional<std::string> initialDir, title, defaultExt;  // nothing: null
    DWORD flags = 0;
    DWORD flagsEx = 0;
    DWORD filterIndex = 0;
    HOOKPROC_ADDRESS hook = 0;
};

struct OsVersion {
    DWORD major = 6, minor = 2, platform = kPlatformWin32Nt;
    bool extendedFails = false;
};

class RecordingLibrary : public StandInSystem {
public:
    // What a dialog does with its record; the dialog returns `result`.
    std::function<void(OPENFILENAMEA&)> fillFile;
    std::function<void(CHOOSECOLORA&)> fillColor;
    std::function<void(CHOOSEFONTA&)> fillFont;
    BOOL result = 1;
    DWORD extendedError = 0;
    OsVersion version;

    std::optional<SeenFileRecord> seenFile;
    std::optional<CHOOSECOLORA> seenColor;
    std::optional<CHOOSEFONTA> seenFont;
    std::optional<LOGFONTA> seenLogFont;
    std::string seenStyle;
    int openCalls = 0, saveCalls = 0;

    BOOL GetOpenFileNameA(OPENFILENAMEA* record) override;
    BOOL GetSaveFileNameA(OPENFILENAMEA* record) override;
    BOOL ChooseColorA(CHOOSECOLORA* record) override;
    BOOL ChooseFontA(CHOOSEFONTA* record) override;
    DWORD CommDlgExtendedError() override { return extendedError; }
    BOOL GetVersionExA(OSVERSIONINFOA* info) override;

private:
    BOOL showFile(OPENFILENAMEA& record);
};

// Puts `bytes` (NULs included) at the start of the record's file buffer.
void putFileBuffer(OPENFILENAMEA& record, std::string_view bytes);

}  // namespace cabledraw::dialogs::testing
