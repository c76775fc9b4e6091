#pragma once
// Blocks of values as SAFEARRAYs of VARIANT: Excel reads and writes a
// range's formulas as one array whose first dimension is the row, both
// bounds starting at 1. A list is an array of one dimension from 0, of the
// element type its item type names: VT_I2 as Visio takes a cell stream,
// VT_R8 as it takes positions, VARIANT for any other.

#include <windows.h>
#include <oaidl.h>

#include "automation/variant.h"
#include "win32/com/scoped_owners.h"
#include "win32/com/variant_conversion.h"

namespace cabledraw::win32 {

// VT_I2, VT_R8 or VT_VARIANT.
VARTYPE elementType(automation::ItemType type);

// Fails with a type mismatch AutomationError for a list item that is not of
// the list's item type.
ScopedSafeArray toSafeArray(const automation::VariantArray& block, const ObjectBridge& bridge);

// Any lower bounds; one dimension is a list. Elements are VARIANTs, or
// 16-bit integers or reals in a list, which keeps that item type even when
// empty. Fails with a type mismatch AutomationError for no array, more
// than two dimensions or other elements.
automation::VariantArray fromSafeArray(SAFEARRAY* array, const ObjectBridge& bridge);

}  // namespace cabledraw::win32
