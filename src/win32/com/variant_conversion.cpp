#include "win32/com/variant_conversion.h"

#include <windows.h>
#include <oleauto.h>

#include <utility>
#include <string>

#include "automation/automation_error.h"
#include "win32/com/safe_array_block.h"
#include "win32/com/scoped_owners.h"
#include "win32/com/utf16.h"

namespace cabledraw::win32 {

namespace {

using automation::ItemType;
using automation::Variant;

[[noreturn]] void unsupported(VARTYPE type) {
    throw automation::AutomationError(automation::hresult::kTypeMismatch, "cabledraw",
                                      "Type mismatch: a VARIANT of type " + std::to_string(type) +
                                          " has no value the program can use");
}

template <class Integer>
Variant wholeNumber(Integer value) {
    if (std::in_range<std::int32_t>(value))
        return Variant(static_cast<std::int32_t>(value));
    return Variant(static_cast<double>(value));
}

Variant fromObject(IUnknown* unknown, const ObjectBridge& bridge) {
    if (!unknown) return Variant(bridge.fromCom(nullptr));
    ComPtr<IDispatch> dispatch;
    if (FAILED(unknown->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(dispatch.put()))))
        unsupported(VT_UNKNOWN);
    return Variant(bridge.fromCom(dispatch.get()));
}

}  // namespace

void toComVariant(const Variant& value, VARIANT& out, const ObjectBridge& bridge) {
    VariantInit(&out);
    switch (value.type()) {
    case Variant::Type::Empty:
        return;
    case Variant::Type::Null:
        out.vt = VT_NULL;
        return;
    case Variant::Type::Bool:
        out.vt = VT_BOOL;
        out.boolVal = value.asBool() ? VARIANT_TRUE : VARIANT_FALSE;
        return;
    case Variant::Type::Int16:
        out.vt = VT_I2;
        out.iVal = value.asInt16();
        return;
    case Variant::Type::Int32:
        out.vt = VT_I4;
        out.lVal = value.asInt32();
        return;
    case Variant::Type::Real:
        out.vt = VT_R8;
        out.dblVal = value.asReal();
        return;
    case Variant::Type::Text:
        out.bstrVal = ScopedBstr(toUtf16(value.asText())).release();
        out.vt = VT_BSTR;
        return;
    case Variant::Type::Object:
        out.pdispVal = value.asObject() ? bridge.toCom(value.asObject()).detach() : nullptr;
        out.vt = VT_DISPATCH;
        return;
    case Variant::Type::Array:
        out.parray = toSafeArray(value.asArray(), bridge).release();
        if (FAILED(SafeArrayGetVartype(out.parray, &out.vt))) out.vt = VT_VARIANT;
        out.vt |= VT_ARRAY;
        return;
    case Variant::Type::Error:
        out.vt = VT_ERROR;
        out.scode = value.errorCode();
        return;
    case Variant::Type::Reference:
        throw automation::AutomationError(automation::hresult::kTypeMismatch, "cabledraw",
                                          "Type mismatch: a reference can only be passed as an argument");
    }
}

Variant fromComVariant(const VARIANT& in, const ObjectBridge& bridge) {
    // Variants and arrays are read where they are, not copied first as
    // VariantCopyInd would.
    if (in.vt == (VT_BYREF | VT_VARIANT)) return fromComVariant(*in.pvarVal, bridge);
    if ((in.vt & VT_BYREF) && (in.vt & VT_ARRAY)) {
        VARIANT borrowed;
        VariantInit(&borrowed);
        borrowed.vt = static_cast<VARTYPE>(in.vt & ~VT_BYREF);
        borrowed.parray = *in.pparray;
        return fromComVariant(borrowed, bridge);
    }
    if (in.vt & VT_BYREF) {
        ScopedVariant direct;
        if (FAILED(VariantCopyInd(direct.get(), const_cast<VARIANT*>(&in)))) unsupported(in.vt);
        return fromComVariant(*direct.get(), bridge);
    }
    if (in.vt & VT_ARRAY) {
        const VARTYPE elements = in.vt & VT_TYPEMASK;
        const ItemType itemType = elements == VT_I2 ? ItemType::Int16 : elements == VT_R8 ? ItemType::Real
                                                                                            : ItemType::Any;
        if (elementType(itemType) != elements) unsupported(in.vt);
        // No array at all: one declared in Basic but never dimensioned.
        if (!in.parray) return Variant(automation::VariantArray::emptyList(itemType));
        return Variant(fromSafeArray(in.parray, bridge));
    }
    switch (in.vt) {
    case VT_EMPTY: return Variant();
    case VT_NULL: return Variant::null();
    case VT_BOOL: return Variant(in.boolVal != VARIANT_FALSE);
    case VT_I1: return Variant(static_cast<std::int16_t>(in.cVal));
    case VT_UI1: return Variant(static_cast<std::int16_t>(in.bVal));
    case VT_I2: return Variant(static_cast<std::int16_t>(in.iVal));
    case VT_UI2: return Variant(static_cast<std::int32_t>(in.uiVal));
    case VT_I4: return Variant(static_cast<std::int32_t>(in.lVal));
    case VT_INT: return Variant(static_cast<std::int32_t>(in.intVal));
    case VT_UI4: return wholeNumber(in.ulVal);
    case VT_UINT: return wholeNumber(in.uintVal);
    case VT_I8: return wholeNumber(in.llVal);
    case VT_UI8: return wholeNumber(in.ullVal);
    case VT_R4: return Variant(static_cast<double>(in.fltVal));
    case VT_R8: return Variant(in.dblVal);
    case VT_CY: return Variant(static_cast<double>(in.cyVal.int64) / 10000.0);
    case VT_DATE: return Variant(static_cast<double>(in.date));
    case VT_DECIMAL: {
        double real = 0;
        if (FAILED(VarR8FromDec(const_cast<DECIMAL*>(&in.decVal), &real))) unsupported(in.vt);
        return Variant(real);
    }
    case VT_BSTR: return Variant(toUtf8(in.bstrVal ? std::wstring_view(in.bstrVal, SysStringLen(in.bstrVal))
                                                    : std::wstring_view()));
    case VT_DISPATCH: return Variant(bridge.fromCom(in.pdispVal));
    case VT_UNKNOWN: return fromObject(in.punkVal, bridge);
    case VT_ERROR: return Variant::error(in.scode);
    default: unsupported(in.vt);
    }
}

}  // namespace cabledraw::win32
