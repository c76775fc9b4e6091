#include <gtest/gtest.h>

#include "automation/automation_error.h"
#include "automation/variant.h"

namespace cabledraw::automation {
namespace {

TEST(Variant, KeepsTheTypeItWasMadeWith) {
    struct Row {
        const char* name;
        Variant value;
        Variant::Type type;
    };
    const Row rows[] = {
        {"empty", Variant(), Variant::Type::Empty},
        {"null", Variant::null(), Variant::Type::Null},
        {"bool", Variant(true), Variant::Type::Bool},
        {"int16", Variant(std::int16_t{5}), Variant::Type::Int16},
        {"int32", Variant(5), Variant::Type::Int32},
        {"real", Variant(1.5), Variant::Type::Real},
        {"text literal", Variant("A1"), Variant::Type::Text},
        {"array", Variant(VariantArray(2, 3)), Variant::Type::Array},
        {"error", Variant::error(2042), Variant::Type::Error},
        {"reference", Variant::reference(Variant(1)), Variant::Type::Reference},
    };
    for (const auto& row : rows) EXPECT_EQ(row.value.type(), row.type) << row.name;
}

TEST(Variant, ReadingTheWrongTypeIsATypeMismatch) {
    try {
        Variant("12").asInt32();
        FAIL();
    } catch (const AutomationError& e) {
        EXPECT_EQ(e.number(), hresult::kTypeMismatch);
    }
    EXPECT_THROW(Variant::null().toReal(), AutomationError);
}

TEST(Variant, NumbersWidenToReal) {
    EXPECT_EQ(Variant(std::int16_t{-3}).toReal(), -3.0);
    EXPECT_EQ(Variant(true).toReal(), -1.0);
    EXPECT_EQ(Variant(2.25).toReal(), 2.25);
}

TEST(Variant, ArraysCompareByContent) {
    VariantArray a(1, 2);
    a.at(0, 1) = Variant("=A1");
    VariantArray b = a;
    EXPECT_EQ(Variant(a), Variant(b));
    b.at(0, 0) = Variant("x");
    EXPECT_FALSE(Variant(a) == Variant(b));
    EXPECT_FALSE(Variant(std::int16_t{1}) == Variant(1)) << "16- and 32-bit integers are different types";
}

TEST(VariantArray, AListKnowsWhenAllItsItemsAreOfOneNumericType) {
    struct Row {
        const char* name;
        std::vector<Variant> items;
        ItemType type;
    };
    const Row rows[] = {
        {"16-bit integers", {std::int16_t{1}, std::int16_t{2}}, ItemType::Int16},
        {"reals", {0.0, 1.5}, ItemType::Real},
        {"texts", {"a", "b"}, ItemType::Any},
        {"16- and 32-bit integers", {std::int16_t{1}, 2}, ItemType::Any},
        {"reals and a 16-bit integer", {0.0, std::int16_t{1}}, ItemType::Any},
        {"none", {}, ItemType::Any},
    };
    for (const auto& row : rows) EXPECT_EQ(VariantArray::list(row.items).itemType, row.type) << row.name;
    EXPECT_FALSE(Variant(VariantArray::emptyList(ItemType::Int16)) == Variant(VariantArray::list({})))
        << "an empty list of integers is not an empty list of variants";
}

TEST(Variant, CopiesOfAReferenceShareItsSlot) {
    const Variant slot = Variant::reference(Variant());
    const Variant copy = slot;
    copy.referenced() = Variant(VariantArray::list({std::int16_t{3}}));
    EXPECT_EQ(slot.referenced().asArray().items.at(0), Variant(std::int16_t{3}));
    EXPECT_EQ(slot.describe(), "ByRef List(1)");
    EXPECT_THROW(Variant(1).referenced(), AutomationError);
}

}  // namespace
}  // namespace cabledraw::automation
