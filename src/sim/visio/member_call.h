#pragma once
// What every simulated Visio object needs to answer one invoke: its
// arguments checked and converted, and Visio's errors.

#include <span>
#include <string>
#include <string_view>

#include "automation/dispatch.h"

namespace cabledraw::sim::visio {

struct MemberCall {
    std::string_view member;
    automation::InvokeKind kind;
    std::span<const automation::Variant> args;

    // A property get or a method: Automation callers use either for a read.
    bool isRead() const { return kind != automation::InvokeKind::PropertyPut; }
    bool isPut() const { return kind == automation::InvokeKind::PropertyPut; }
    // True when the member is `name` (ignoring case) and is read; fails when
    // it is `name` but put, since the member is read-only.
    bool reads(std::string_view name) const;
    // True when the member is `name` and is written.
    bool writes(std::string_view name) const;
    bool is(std::string_view name) const;

    // Fails with a wrong-parameter-count error unless min <= count <= max.
    void expectArgs(size_t min, size_t max) const;
    // The value of a property put: its last argument.
    const automation::Variant& putValue() const;
};

// The application refuses the call: the error Visio raises.
[[noreturn]] void refuse(const std::string& description);
// `object` has no member `member`.
[[noreturn]] void unknownMember(std::string_view object, const MemberCall& call);

std::string textArgument(const automation::Variant& value, std::string_view what);
// A text, or a number turned into its text as Automation coerces it
// (shortest form, point as decimal separator) for a property that takes a text.
std::string coercedText(const automation::Variant& value, std::string_view what);
// A list (an array of one dimension), given or by reference, as Visio's
// Invoke takes an array argument either way; fails naming `member` and
// `what` otherwise.
const automation::VariantArray& listArgument(const automation::Variant& value, std::string_view member,
                                             std::string_view what);
// A whole number passed as any numeric type.
long wholeArgument(const automation::Variant& value, std::string_view what);

}  // namespace cabledraw::sim::visio
