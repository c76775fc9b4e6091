// VARIANTs as applications hand them over, built by hand, and what the
// program makes of them; and the VARIANTs the program sends.

#include <gtest/gtest.h>

#include <windows.h>
#include <oleauto.h>

#include "automation/automation_error.h"
#include "win32/com/com_dispatch.h"
#include "win32/com/safe_array_block.h"
#include "win32/com/scoped_owners.h"
#include "win32/com/variant_conversion.h"

namespace cabledraw::win32 {
namespace {

using automation::Variant;

const ComContext& context() {
    static const auto shared = std::make_shared<ComContext>("Excel", RetryPolicy{});
    return *shared;
}

struct Incoming {
    const char* name;
    void (*fill)(VARIANT&);
    Variant expected;
};

// A one-dimensional SAFEARRAY of `type` holding `items`, bounds from 1.
template <class Element>
SAFEARRAY* typedArray(VARTYPE type, std::initializer_list<Element> items) {
    SAFEARRAYBOUND bound{static_cast<ULONG>(items.size()), 1};
    SAFEARRAY* array = SafeArrayCreate(type, 1, &bound);
    LONG at = 1;
    for (Element item : items) {
        SafeArrayPutElement(array, &at, &item);
        ++at;
    }
    return array;
}

// Kept alive for the by-reference rows.
LONG referencedLong = 1004;
SAFEARRAY* noArray = nullptr;
VARIANT referencedVariant = [] {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_R8;
    v.dblVal = 15.75;
    return v;
}();

const Incoming kIncoming[] = {
    {"I1", [](VARIANT& v) { v.vt = VT_I1; v.cVal = -5; }, Variant(std::int16_t{-5})},
    {"UI1", [](VARIANT& v) { v.vt = VT_UI1; v.bVal = 200; }, Variant(std::int16_t{200})},
    {"UI2", [](VARIANT& v) { v.vt = VT_UI2; v.uiVal = 65535; }, Variant(std::int32_t{65535})},
    {"UI4Small", [](VARIANT& v) { v.vt = VT_UI4; v.ulVal = 7; }, Variant(std::int32_t{7})},
    {"UI4Large", [](VARIANT& v) { v.vt = VT_UI4; v.ulVal = 4000000000u; }, Variant(4000000000.0)},
    {"I8", [](VARIANT& v) { v.vt = VT_I8; v.llVal = -10000000000LL; }, Variant(-10000000000.0)},
    {"R4", [](VARIANT& v) { v.vt = VT_R4; v.fltVal = 1.5f; }, Variant(1.5)},
    {"Currency", [](VARIANT& v) { v.vt = VT_CY; v.cyVal.int64 = 1234567; }, Variant(123.4567)},
    {"Date", [](VARIANT& v) { v.vt = VT_DATE; v.date = 45000.5; }, Variant(45000.5)},
    {"BoolTrue", [](VARIANT& v) { v.vt = VT_BOOL; v.boolVal = VARIANT_TRUE; }, Variant(true)},
    {"NullBstr", [](VARIANT& v) { v.vt = VT_BSTR; v.bstrVal = nullptr; }, Variant("")},
    {"Error", [](VARIANT& v) { v.vt = VT_ERROR; v.scode = static_cast<SCODE>(0x800A07E7); },
     Variant::error(static_cast<std::int32_t>(0x800A07E7))},
    {"ByRefLong", [](VARIANT& v) { v.vt = VT_BYREF | VT_I4; v.plVal = &referencedLong; }, Variant(std::int32_t{1004})},
    {"ByRefVariant", [](VARIANT& v) { v.vt = VT_BYREF | VT_VARIANT; v.pvarVal = &referencedVariant; }, Variant(15.75)},
    {"Nothing", [](VARIANT& v) { v.vt = VT_DISPATCH; v.pdispVal = nullptr; }, Variant(automation::DispatchPtr())},
    {"RealArray", [](VARIANT& v) { v.vt = VT_ARRAY | VT_R8; v.parray = typedArray<DOUBLE>(VT_R8, {1.5, -2.25}); },
     Variant(automation::VariantArray::list({1.5, -2.25}))},
    {"EmptyShortArray", [](VARIANT& v) { v.vt = VT_ARRAY | VT_I2; v.parray = typedArray<SHORT>(VT_I2, {}); },
     Variant(automation::VariantArray::emptyList(automation::ItemType::Int16))},
    {"EmptyRealArray", [](VARIANT& v) { v.vt = VT_ARRAY | VT_R8; v.parray = typedArray<DOUBLE>(VT_R8, {}); },
     Variant(automation::VariantArray::emptyList(automation::ItemType::Real))},
    {"NoShortArray", [](VARIANT& v) { v.vt = VT_ARRAY | VT_I2; v.parray = nullptr; },
     Variant(automation::VariantArray::emptyList(automation::ItemType::Int16))},
    {"ByRefNoRealArray", [](VARIANT& v) { v.vt = VT_BYREF | VT_ARRAY | VT_R8; v.pparray = &noArray; },
     Variant(automation::VariantArray::emptyList(automation::ItemType::Real))},
};

class IncomingVariant : public ::testing::TestWithParam<Incoming> {};

TEST_P(IncomingVariant, BecomesTheValueItStandsFor) {
    ScopedVariant in;
    GetParam().fill(*in.get());
    const Variant value = fromComVariant(*in.get(), context());
    EXPECT_EQ(value, GetParam().expected) << value.describe() << " vs " << GetParam().expected.describe();
    if (in.get()->vt & VT_BYREF) in.reset()->vt = VT_EMPTY;  // borrowed, not ours to free
}

INSTANTIATE_TEST_SUITE_P(Types, IncomingVariant, ::testing::ValuesIn(kIncoming),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(IncomingVariant, TypesWithoutAValueAreATypeMismatch) {
    for (VARTYPE type : {VARTYPE(VT_RECORD), VARTYPE(VT_ARRAY | VT_BSTR), VARTYPE(VT_ARRAY | VT_R4)}) {
        VARIANT v;
        VariantInit(&v);
        v.vt = type;
        try {
            fromComVariant(v, context());
            ADD_FAILURE() << "type " << type << " was accepted";
        } catch (const automation::AutomationError& error) {
            EXPECT_EQ(error.number(), automation::hresult::kTypeMismatch) << error.description();
        }
    }
}

TEST(IncomingVariant, BlockIsReadRowsFirstWhateverItsBounds) {
    // Rows 0..1, columns 5..7, as an application is free to make it.
    SAFEARRAYBOUND bounds[2] = {{2, 0}, {3, 5}};
    ScopedSafeArray array(SafeArrayCreate(VT_VARIANT, 2, bounds));
    for (LONG r = 0; r < 2; ++r)
        for (LONG c = 5; c < 8; ++c) {
            LONG at[2] = {r, c};
            ScopedVariant cell;
            cell.get()->vt = VT_I4;
            cell.get()->lVal = r * 10 + (c - 5);
            SafeArrayPutElement(array.get(), at, cell.get());
        }
    const automation::VariantArray block = fromSafeArray(array.get(), context());
    ASSERT_EQ(block.rows, 2);
    ASSERT_EQ(block.cols, 3);
    EXPECT_EQ(block.at(1, 2), Variant(std::int32_t{12})) << block.at(1, 2).describe();
    EXPECT_EQ(block.at(0, 1), Variant(std::int32_t{1})) << block.at(0, 1).describe();
}

TEST(IncomingVariant, OneDimensionIsOneRow) {
    SAFEARRAYBOUND bound{3, 1};
    ScopedSafeArray array(SafeArrayCreate(VT_VARIANT, 1, &bound));
    LONG at = 3;
    ScopedVariant cell;
    cell.get()->bstrVal = SysAllocString(L"Ш");
    cell.get()->vt = VT_BSTR;
    SafeArrayPutElement(array.get(), &at, cell.get());
    const automation::VariantArray block = fromSafeArray(array.get(), context());
    EXPECT_EQ(block.rows, 1);
    EXPECT_EQ(block.cols, 3);
    EXPECT_EQ(block.at(0, 2), Variant("Ш")) << block.at(0, 2).describe();
}

TEST(OutgoingVariant, BlockGoesOutRowsFirstFromOne) {
    automation::VariantArray block(2, 3);
    block.at(1, 2) = Variant("=RC[-1]*2");
    block.at(0, 1) = Variant(std::int16_t{4});
    ScopedVariant out;
    toComVariant(Variant(block), *out.get(), context());
    ASSERT_EQ(out.get()->vt, VT_ARRAY | VT_VARIANT);
    SAFEARRAY* array = out.get()->parray;
    LONG low = 0, rows = 0, cols = 0;
    SafeArrayGetLBound(array, 1, &low);
    SafeArrayGetUBound(array, 1, &rows);
    SafeArrayGetUBound(array, 2, &cols);
    EXPECT_EQ(low, 1);
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(cols, 3);
    LONG at[2] = {2, 3};
    ScopedVariant cell;
    SafeArrayGetElement(array, at, cell.get());
    ASSERT_EQ(cell.get()->vt, VT_BSTR);
    EXPECT_EQ(std::wstring(cell.get()->bstrVal), L"=RC[-1]*2");
    LONG second[2] = {1, 2};
    SafeArrayGetElement(array, second, cell.reset());
    EXPECT_EQ(cell.get()->vt, VT_I2);
}

struct Refused {
    const char* name;
    Variant value;
};

automation::VariantArray shortsHolding(Variant item) {
    automation::VariantArray list = automation::VariantArray::emptyList(automation::ItemType::Int16);
    list.items = {Variant(std::int16_t{1}), std::move(item)};
    list.cols = 2;
    return list;
}

class RefusedVariant : public ::testing::TestWithParam<Refused> {};

TEST_P(RefusedVariant, IsATypeMismatchLeavingNothingToFree) {
    ScopedVariant out;
    try {
        toComVariant(GetParam().value, *out.get(), context());
        ADD_FAILURE() << GetParam().value.describe() << " went out";
    } catch (const automation::AutomationError& error) {
        EXPECT_EQ(error.number(), automation::hresult::kTypeMismatch) << error.description();
    }
    EXPECT_EQ(out.get()->vt, VT_EMPTY);
}

INSTANTIATE_TEST_SUITE_P(
    Values, RefusedVariant,
    ::testing::Values(Refused{"Reference", Variant::reference(Variant(std::int16_t{1}))},
                      Refused{"ReferenceInAList",
                              Variant(automation::VariantArray::list({Variant("a"), Variant::reference(Variant())}))},
                      Refused{"RealAmongShorts", Variant(shortsHolding(Variant(2.5)))},
                      Refused{"TextAmongShorts", Variant(shortsHolding(Variant("2")))}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OutgoingVariant, TextIsUtf16AndBoolIsVariantTrue) {
    ScopedVariant text;
    toComVariant(Variant("Рамка ё"), *text.get(), context());
    ASSERT_EQ(text.get()->vt, VT_BSTR);
    EXPECT_EQ(std::wstring(text.get()->bstrVal, SysStringLen(text.get()->bstrVal)), L"Рамка ё");
    ScopedVariant flag;
    toComVariant(Variant(true), *flag.get(), context());
    EXPECT_EQ(flag.get()->vt, VT_BOOL);
    EXPECT_EQ(flag.get()->boolVal, VARIANT_TRUE);
}

}  // namespace
}  // namespace cabledraw::win32
