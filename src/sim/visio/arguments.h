#pragma once
// The arguments of the simulated Visio's members, checked and converted
// with Visio's errors.

#include <string>
#include <string_view>

#include "automation/variant.h"

namespace cabledraw::sim::visio {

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
