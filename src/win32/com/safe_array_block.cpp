#include "win32/com/safe_array_block.h"

#include <windows.h>
#include <oleauto.h>

#include <string>
#include <type_traits>
#include <vector>

#include "automation/automation_error.h"

namespace cabledraw::win32 {

namespace {

[[noreturn]] void badArray(const std::string& what) {
    throw automation::AutomationError(automation::hresult::kTypeMismatch, "cabledraw", "Type mismatch: " + what);
}

VARIANT* element(SAFEARRAY* array, LONG row, LONG col, UINT dimensions) {
    LONG indices[2] = {row, col};  // leftmost dimension first
    void* slot = nullptr;
    if (FAILED(SafeArrayPtrOfIndex(array, dimensions == 2 ? indices : indices + 1, &slot)))
        badArray("an array element out of its bounds");
    return static_cast<VARIANT*>(slot);
}

[[noreturn]] void outOfMemory(const automation::VariantArray& block) {
    throw automation::AutomationError(static_cast<std::int32_t>(E_OUTOFMEMORY), "cabledraw",
                                      "Out of memory for an array of " + std::to_string(block.rows) + " x " +
                                          std::to_string(block.cols));
}

// Bounds from 0, as a list dimensioned in Basic has them.
ScopedSafeArray toSafeList(const automation::VariantArray& list, const ObjectBridge& bridge) {
    SAFEARRAYBOUND bound{static_cast<ULONG>(list.cols), 0};
    ScopedSafeArray array(SafeArrayCreate(elementType(list.itemType), 1, &bound));
    if (!array.get()) outOfMemory(list);
    for (LONG i = 0; i < list.cols; ++i) {
        void* slot = nullptr;
        if (FAILED(SafeArrayPtrOfIndex(array.get(), &i, &slot))) badArray("an array element out of its bounds");
        const automation::Variant& item = list.items[static_cast<size_t>(i)];
        switch (list.itemType) {
        case automation::ItemType::Int16: *static_cast<SHORT*>(slot) = item.asInt16(); break;
        case automation::ItemType::Real: *static_cast<DOUBLE*>(slot) = item.asReal(); break;
        case automation::ItemType::Any: toComVariant(item, *static_cast<VARIANT*>(slot), bridge); break;
        }
    }
    return array;
}

template <class Element>
automation::VariantArray fromTypedList(SAFEARRAY* array, automation::ItemType type) {
    if (SafeArrayGetDim(array) != 1) badArray("an array of numbers of more than one dimension");
    LONG low = 0, high = 0;
    SafeArrayGetLBound(array, 1, &low);
    SafeArrayGetUBound(array, 1, &high);
    automation::VariantArray list = automation::VariantArray::emptyList(type);
    for (LONG i = low; i <= high; ++i) {
        Element value{};
        if (FAILED(SafeArrayGetElement(array, &i, &value))) badArray("an array element out of its bounds");
        if constexpr (std::is_same_v<Element, SHORT>) list.items.emplace_back(static_cast<std::int16_t>(value));
        else list.items.emplace_back(static_cast<double>(value));
    }
    list.cols = static_cast<int>(list.items.size());
    return list;
}

}  // namespace

VARTYPE elementType(automation::ItemType type) {
    switch (type) {
    case automation::ItemType::Int16: return VT_I2;
    case automation::ItemType::Real: return VT_R8;
    case automation::ItemType::Any: return VT_VARIANT;
    }
    return VT_VARIANT;
}

ScopedSafeArray toSafeArray(const automation::VariantArray& block, const ObjectBridge& bridge) {
    if (block.dimensions == 1) return toSafeList(block, bridge);
    SAFEARRAYBOUND bounds[2] = {{static_cast<ULONG>(block.rows), 1}, {static_cast<ULONG>(block.cols), 1}};
    ScopedSafeArray array(SafeArrayCreate(VT_VARIANT, 2, bounds));
    if (!array.get()) outOfMemory(block);
    for (int r = 0; r < block.rows; ++r)
        for (int c = 0; c < block.cols; ++c)
            toComVariant(block.at(r, c), *element(array.get(), r + 1, c + 1, 2), bridge);
    return array;
}

automation::VariantArray fromSafeArray(SAFEARRAY* array, const ObjectBridge& bridge) {
    if (!array) badArray("no array");
    VARTYPE type = VT_EMPTY;
    if (FAILED(SafeArrayGetVartype(array, &type))) badArray("an array of unknown elements");
    if (type == VT_I2) return fromTypedList<SHORT>(array, automation::ItemType::Int16);
    if (type == VT_R8) return fromTypedList<DOUBLE>(array, automation::ItemType::Real);
    if (type != VT_VARIANT) badArray("an array of elements of type " + std::to_string(type));
    const UINT dimensions = SafeArrayGetDim(array);
    if (dimensions != 1 && dimensions != 2) badArray("an array of " + std::to_string(dimensions) + " dimensions");
    LONG lower[2] = {0, 0};
    LONG upper[2] = {0, 0};
    for (UINT d = 0; d < dimensions; ++d) {
        SafeArrayGetLBound(array, d + 1, &lower[d]);
        SafeArrayGetUBound(array, d + 1, &upper[d]);
    }
    // One dimension: a single row of columns.
    const LONG rowLow = dimensions == 2 ? lower[0] : 0, rowHigh = dimensions == 2 ? upper[0] : 0;
    const LONG colLow = dimensions == 2 ? lower[1] : lower[0], colHigh = dimensions == 2 ? upper[1] : upper[0];
    automation::VariantArray block(static_cast<int>(rowHigh - rowLow + 1), static_cast<int>(colHigh - colLow + 1));
    block.dimensions = static_cast<int>(dimensions);
    for (LONG r = rowLow; r <= rowHigh; ++r)
        for (LONG c = colLow; c <= colHigh; ++c)
            block.at(static_cast<int>(r - rowLow), static_cast<int>(c - colLow)) =
                fromComVariant(*element(array, r, c, dimensions), bridge);
    return block;
}

}  // namespace cabledraw::win32
