#pragma once
// The system functions around the dialogs (device contexts, MulDiv, the
// version), as a machine without the system's dialog library answers
// them. The dialog libraries of this build derive from it and add the
// dialogs themselves.

#include "dialogs/dialog_library.h"

namespace cabledraw::dialogs {

// The system's MulDiv: number × numerator ÷ denominator through a 64-bit
// product, halves rounded away from zero; -1 for a zero denominator or a
// result outside the 32-bit range.
int windowsMulDiv(int number, int numerator, int denominator);

class StandInSystem : public DialogLibrary {
public:
    DWORD CommDlgExtendedError() override { return lastError_; }

    // One screen, whose device context any window shares.
    HDC GetDC(HWND window) override;
    int ReleaseDC(HWND window, HDC deviceContext) override;
    // kPixelsPerInchX and kPixelsPerInchY give screenPixelsPerInch(); other indexes 0.
    int GetDeviceCaps(HDC deviceContext, int index) override;
    int MulDiv(int number, int numerator, int denominator) override;
    // Reports version 6.2 (build 9200) of the NT platform, a workstation.
    BOOL GetVersionExA(OSVERSIONINFOA* versionInformation) override;

protected:
    virtual int screenPixelsPerInch() const { return 96; }

    // Every dialog function sets the extended error of its call.
    void setExtendedError(DWORD code) { lastError_ = code; }

private:
    DWORD lastError_ = 0;
    int screen_ = 0;  // its address is the screen's device context
};

}  // namespace cabledraw::dialogs
