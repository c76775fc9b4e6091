#pragma once
// The value that crosses every Automation call: what a VARIANT holds on
// Windows, in a form the simulated office and the commands share.

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace cabledraw::automation {

class Dispatch;
using DispatchPtr = std::shared_ptr<Dispatch>;

class Variant;

// What every item of a list is, when they are all of one numeric type: COM
// gives such a list its own array type (Visio takes a cell stream as 16-bit
// integers and positions as reals). Any: a list of variants.
enum class ItemType { Any, Int16, Real };

// A two-dimensional block of values, as Range.Formula reads and writes a
// block: row-major, indices from 0 here (Excel's own array is 1-based).
// A list is an array of one dimension (Visio's cell streams and formula
// lists): one row of `cols` items, told apart from a block of one row
// because the application tells them apart.
struct VariantArray {
    int rows = 0;
    int cols = 0;
    int dimensions = 2;
    ItemType itemType = ItemType::Any;
    std::vector<Variant> items;

    VariantArray() = default;
    VariantArray(int rowCount, int colCount);
    // The item type is found from the values: Any unless every one is of
    // the same numeric type.
    static VariantArray list(std::vector<Variant> values);
    // A list with no items yet, of the given item type: what an array
    // dimensioned in Basic but never filled is.
    static VariantArray emptyList(ItemType type);
    Variant& at(int row, int col);
    const Variant& at(int row, int col) const;
    bool operator==(const VariantArray&) const;
};

class Variant {
public:
    enum class Type { Empty, Null, Bool, Int16, Int32, Real, Text, Object, Array, Error, Reference };

    struct NullTag { bool operator==(const NullTag&) const = default; };
    struct ErrorCode {
        std::int32_t code = 0;
        bool operator==(const ErrorCode&) const = default;
    };
    struct Slot {
        std::shared_ptr<Variant> value;
        bool operator==(const Slot& other) const { return value == other.value; }
    };

    Variant() = default;
    Variant(bool value) : value_(value) {}
    Variant(std::int16_t value) : value_(value) {}
    Variant(std::int32_t value) : value_(value) {}
    Variant(double value) : value_(value) {}
    Variant(const char* value) : value_(std::string(value)) {}
    Variant(std::string value) : value_(std::move(value)) {}
    Variant(DispatchPtr value) : value_(std::move(value)) {}
    Variant(VariantArray value) : value_(std::make_shared<VariantArray>(std::move(value))) {}

    static Variant null() { return Variant(NullTag{}); }
    static Variant error(std::int32_t code) { return Variant(ErrorCode{code}); }
    // An argument passed by reference: the member called may replace the
    // value in the slot, as it does an [out] or [in, out] parameter. Copies
    // of the variant share the slot.
    static Variant reference(Variant initial);

    Type type() const;
    bool isEmpty() const { return type() == Type::Empty; }
    bool isNull() const { return type() == Type::Null; }
    bool isNumber() const;

    // Each accessor returns the value of its own type; fails with a type
    // mismatch AutomationError when the variant holds another type.
    bool asBool() const;
    std::int16_t asInt16() const;
    std::int32_t asInt32() const;
    double asReal() const;
    const std::string& asText() const;
    const DispatchPtr& asObject() const;
    const VariantArray& asArray() const;
    std::int32_t errorCode() const;
    // The slot of a reference, which the member called writes into.
    Variant& referenced() const;

    // Any numeric type (and true/false, as -1 and 0) as a real number;
    // fails with a type mismatch for every other type.
    double toReal() const;

    // A short human-readable form for messages and test output.
    std::string describe() const;

    bool operator==(const Variant& other) const;

private:
    explicit Variant(NullTag tag) : value_(tag) {}
    explicit Variant(ErrorCode code) : value_(code) {}
    explicit Variant(Slot slot) : value_(std::move(slot)) {}

    // In the order of Type.
    std::variant<std::monostate, NullTag, bool, std::int16_t, std::int32_t, double, std::string,
                 DispatchPtr, std::shared_ptr<VariantArray>, ErrorCode, Slot>
        value_;
};

}  // namespace cabledraw::automation
