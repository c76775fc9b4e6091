#pragma once
// The dialog records of this program copied field by field into the
// system's own structures and back. The layouts agree today, but a copy
// keeps that an assumption nobody has to prove.

#include <windows.h>
#include <commdlg.h>

#include "dialogs/records.h"

namespace cabledraw::win32 {

::OPENFILENAMEA toSystem(const dialogs::OPENFILENAMEA& record);
void fromSystem(const ::OPENFILENAMEA& system, dialogs::OPENFILENAMEA& record);

// lpCustColors is left for the caller, who owns the system's copy of the
// colours.
::CHOOSECOLORA toSystem(const dialogs::CHOOSECOLORA& record);
void fromSystem(const ::CHOOSECOLORA& system, dialogs::CHOOSECOLORA& record);

// lpLogFont is left for the caller, who owns the system's copy of the font.
::CHOOSEFONTA toSystem(const dialogs::CHOOSEFONTA& record);
void fromSystem(const ::CHOOSEFONTA& system, dialogs::CHOOSEFONTA& record);

::LOGFONTA toSystem(const dialogs::LOGFONTA& font);
void fromSystem(const ::LOGFONTA& system, dialogs::LOGFONTA& font);

// The basic and the extended version record; `record` tells by its size
// field which one it is.
::OSVERSIONINFOEXA toSystem(const dialogs::OSVERSIONINFOA& record);
void fromSystem(const ::OSVERSIONINFOEXA& system, dialogs::OSVERSIONINFOA& record);

}  // namespace cabledraw::win32
