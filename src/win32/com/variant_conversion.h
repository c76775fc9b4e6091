#pragma once
// automation::Variant to and from VARIANT. Objects cross through a bridge,
// because what an object becomes depends on the side: the COM client wraps
// an IDispatch in a Dispatch, a server wraps a Dispatch in an IDispatch.

#include <windows.h>
#include <oaidl.h>

#include "automation/variant.h"
#include "win32/com/com_ptr.h"

namespace cabledraw::win32 {

class ObjectBridge {
public:
    virtual ~ObjectBridge() = default;
    // `object` is borrowed (may be null: Nothing).
    virtual automation::DispatchPtr fromCom(IDispatch* object) const = 0;
    // Fails with a type mismatch AutomationError for an object this side
    // cannot pass on.
    virtual ComPtr<IDispatch> toCom(const automation::DispatchPtr& object) const = 0;
};

// Fills `out`, which must hold nothing that needs freeing. A block becomes
// a two-dimensional SAFEARRAY of VARIANT with bounds from 1, rows first,
// as Excel's Range.Formula takes it; a list one of one dimension from 0,
// of VT_I2, VT_R8 or VARIANT as its item type says. A reference is a type
// mismatch AutomationError: only an argument can be one.
void toComVariant(const automation::Variant& value, VARIANT& out, const ObjectBridge& bridge);

// The value of `in`, VT_BYREF dereferenced. Small integers (I1, UI1, I2)
// become Int16, larger ones Int32 when they fit and Real otherwise;
// R4, CY, DATE and DECIMAL become Real. A one-dimensional array becomes a
// list, of 16-bit integers or reals for VT_I2 or VT_R8 elements; no array
// at all (a NULL SAFEARRAY) an empty list of its element type. Fails with a
// type mismatch AutomationError for a type that has no automation::Variant
// form.
automation::Variant fromComVariant(const VARIANT& in, const ObjectBridge& bridge);

}  // namespace cabledraw::win32
