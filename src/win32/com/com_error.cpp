#include "win32/com/com_error.h"

#include <windows.h>
#include <oleauto.h>

#include <cstdio>
#include <string>

#include "win32/com/utf16.h"

namespace cabledraw::win32 {

namespace {

std::string hex(HRESULT hr) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%08lX", static_cast<unsigned long>(hr));
    return buffer;
}

std::string bstrText(BSTR text) {
    return text ? toUtf8(std::wstring_view(text, SysStringLen(text))) : std::string();
}

std::string quoted(std::string_view member) { return "\"" + std::string(member) + "\""; }

// The system's own text for `hr`, without its line end; empty when it has none.
std::string systemText(HRESULT hr) {
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        static_cast<DWORD>(hr), MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), reinterpret_cast<wchar_t*>(&text), 0,
        nullptr);
    std::wstring message = length ? std::wstring(text, length) : std::wstring();
    LocalFree(text);
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' || message.back() == L' '))
        message.pop_back();
    return toUtf8(message);
}

// Which argument puArgErr names, as the caller counts them (1 is the first).
std::string argumentName(UINT argumentError, UINT argumentCount) {
    if (argumentError >= argumentCount) return "an argument";
    return "argument " + std::to_string(argumentCount - argumentError);
}

std::string describe(HRESULT hr, std::string_view application, std::string_view member, UINT argumentError,
                     UINT argumentCount) {
    const std::string app(application);
    switch (hr) {
    case RPC_E_CALL_REJECTED:
    case RPC_E_SERVERCALL_RETRYLATER:
    case static_cast<HRESULT>(0x800AC472):  // Excel's own answer while a cell is edited
        return app + " is busy (a dialog box may be open or a cell being edited) and kept refusing the call " +
               quoted(member);
    case RPC_E_DISCONNECTED:
    case RPC_E_SERVER_DIED:
    case RPC_E_SERVER_DIED_DNE:
    case CO_E_OBJNOTCONNECTED:
    case static_cast<HRESULT>(0x800706BA):  // RPC_S_SERVER_UNAVAILABLE as an HRESULT
        return app + " was closed meanwhile: the call " + quoted(member) + " could not reach it";
    case CLIPBRD_E_CANT_OPEN:
    case CLIPBRD_E_CANT_EMPTY:
    case CLIPBRD_E_CANT_SET:
    case CLIPBRD_E_CANT_CLOSE:
        return "The clipboard stayed in use by another program: " + app + " could not carry out " + quoted(member);
    case DISP_E_UNKNOWNNAME:
        return app + " has no member " + quoted(member);
    case DISP_E_MEMBERNOTFOUND:
        return app + " cannot call " + quoted(member) + " this way";
    case DISP_E_BADPARAMCOUNT:
        return app + ": wrong number of arguments for " + quoted(member);
    case DISP_E_TYPEMISMATCH:
        return app + ": " + argumentName(argumentError, argumentCount) + " of " + quoted(member) +
               " has the wrong type";
    case DISP_E_PARAMNOTFOUND:
        return app + ": " + argumentName(argumentError, argumentCount) + " of " + quoted(member) +
               " is not accepted";
    default: {
        const std::string text = systemText(hr);
        return app + ": " + quoted(member) + " failed" + (text.empty() ? "" : ": " + text) + " (" + hex(hr) + ")";
    }
    }
}

}  // namespace

void clearExcepInfo(EXCEPINFO& info) {
    SysFreeString(info.bstrSource);
    SysFreeString(info.bstrDescription);
    SysFreeString(info.bstrHelpFile);
    info = EXCEPINFO{};
}

automation::AutomationError callError(HRESULT hr, std::string_view application, std::string_view member,
                                      EXCEPINFO* info, UINT argumentError, UINT argumentCount) {
    if (hr != DISP_E_EXCEPTION || !info)
        return automation::AutomationError(hr, std::string(application),
                                           describe(hr, application, member, argumentError, argumentCount));
    if (info->pfnDeferredFillIn) info->pfnDeferredFillIn(info);
    const HRESULT number = info->scode ? info->scode : (info->wCode ? info->wCode : hr);
    std::string source = bstrText(info->bstrSource);
    std::string description = bstrText(info->bstrDescription);
    clearExcepInfo(*info);
    if (source.empty()) source = std::string(application);
    if (description.empty()) description = describe(number, application, member, argumentError, argumentCount);
    return automation::AutomationError(number, std::move(source), std::move(description));
}

}  // namespace cabledraw::win32
