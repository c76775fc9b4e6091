#pragma once
// The failure of one Automation call, as the application reports it:
// a number (an HRESULT or the application's own code), the source that
// raised it, and its description.

#include <cstdint>
#include <string>

#include "errors/error.h"

namespace cabledraw::automation {

// HRESULTs and application error numbers the layer itself raises.
namespace hresult {
inline constexpr std::int32_t kTypeMismatch = static_cast<std::int32_t>(0x80020005);  // DISP_E_TYPEMISMATCH
inline constexpr std::int32_t kUnknownName = static_cast<std::int32_t>(0x80020006);   // DISP_E_UNKNOWNNAME
inline constexpr std::int32_t kBadParamCount = static_cast<std::int32_t>(0x8002000E); // DISP_E_BADPARAMCOUNT
inline constexpr std::int32_t kMemberNotFound = static_cast<std::int32_t>(0x80020003);// DISP_E_MEMBERNOTFOUND
inline constexpr std::int32_t kParamNotFound = static_cast<std::int32_t>(0x80020004); // DISP_E_PARAMNOTFOUND
inline constexpr std::int32_t kParamNotOptional = static_cast<std::int32_t>(0x8002000F); // DISP_E_PARAMNOTOPTIONAL
inline constexpr std::int32_t kException = static_cast<std::int32_t>(0x80020009);     // DISP_E_EXCEPTION
inline constexpr std::int32_t kCallRejected = static_cast<std::int32_t>(0x80010001);  // RPC_E_CALL_REJECTED
inline constexpr std::int32_t kUnavailable = static_cast<std::int32_t>(0x800401E3);   // MK_E_UNAVAILABLE
inline constexpr std::int32_t kDisconnected = static_cast<std::int32_t>(0x80010108);  // RPC_E_DISCONNECTED
inline constexpr std::int32_t kInvalidArgument = static_cast<std::int32_t>(0x80070057);  // E_INVALIDARG
}  // namespace hresult

// Of the kind Application, unless the call's failure has a cause the
// program can name (a file the application could not open, a number the
// program could not read): then of that cause's kind, with its facts.
class AutomationError : public errors::Error {
public:
    AutomationError(std::int32_t number, std::string source, std::string description);
    AutomationError(std::int32_t number, std::string source, std::string description, errors::Kind kind,
                    errors::Facts facts);

    std::int32_t number() const { return number_; }
    const std::string& source() const { return source_; }
    const std::string& description() const { return description_; }

private:
    std::int32_t number_;
    std::string source_;
    std::string description_;
};

}  // namespace cabledraw::automation
