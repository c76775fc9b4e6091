#pragma once
// The errors the simulated Excel raises, with the numbers and descriptions
// Excel reports through Automation.

#include <cstdint>
#include <optional>
#include <string_view>

#include "automation/automation_error.h"
#include "sim/member_table.h"

namespace cabledraw::sim::excel {

// Excel's own failure of a method or property (1004 in a macro).
inline constexpr std::int32_t kExcelFailure = static_cast<std::int32_t>(0x800A03EC);
inline constexpr std::int32_t kBadIndex = static_cast<std::int32_t>(0x8002000B);     // DISP_E_BADINDEX
inline constexpr std::int32_t kOutOfMemory = static_cast<std::int32_t>(0x8007000E);  // E_OUTOFMEMORY
using automation::hresult::kParamNotFound;
using automation::hresult::kParamNotOptional;

// "Method 'Range' of object '_Application' failed"
[[noreturn]] void methodOfObjectFailed(std::string_view member, std::string_view object);
// The same for an address that names no cells of a sheet: of the kind
// Usage, naming the address.
[[noreturn]] void noSuchAddress(std::string_view member, std::string_view object, std::string_view address);
// "Select method of Range class failed"
[[noreturn]] void methodOfClassFailed(std::string_view member, std::string_view className);
// "Unable to set the ColumnWidth property of the Range class"
[[noreturn]] void unableToSet(std::string_view property, std::string_view className);
// "Unable to get the Item property of the Range class"
[[noreturn]] void unableToGet(std::string_view property, std::string_view className);
// "Application-defined or object-defined error"
[[noreturn]] void objectDefinedError();
// The same for a cell, a row or a column asked for by its number that lies
// off the sheet: of the kind Usage, naming what of it is known.
[[noreturn]] void offSheet(std::optional<long long> row, std::optional<long long> column);
// A call on which Excel would show the alert and wait for the user's answer.
[[noreturn]] void alertWouldWait(std::string_view member, std::string_view alert);
// "Subscript out of range"
[[noreturn]] void subscriptOutOfRange();
// The same for a worksheet the workbook has none of by that name: of the
// kind Missing, naming the workbook and the sheet asked for.
[[noreturn]] void noSuchSheet(std::string_view workbook, std::string_view sheet);
[[noreturn]] void outOfMemory();
// A call on an object whose workbook has been closed.
[[noreturn]] void disconnected();
[[noreturn]] void paramNotOptional(std::string_view member);
[[noreturn]] void typeMismatch(std::string_view member);

// The Automation errors of a call that does not bind to an Excel member:
// the HRESULT with the system's text for it, naming the member.
const BindingErrors& bindingErrors();

}  // namespace cabledraw::sim::excel
