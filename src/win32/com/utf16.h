#pragma once
// Texts inside the program are UTF-8; Windows speaks UTF-16: the
// platform's conversion, by the names the Windows pieces use.

#include "platform/utf16_text.h"

namespace cabledraw::win32 {

using platform::toUtf16;
using platform::toUtf8;

}  // namespace cabledraw::win32
