#include "sim/member_table.h"

#include <cmath>

namespace cabledraw::sim {

namespace {

using automation::Variant;

// COM passes an omitted optional argument as this error value.
constexpr std::int32_t kOmitted = automation::hresult::kParamNotFound;

}  // namespace

bool Call::given(size_t i) const {
    const Variant& value = args.at(i);
    if (value.isEmpty()) return false;
    return !(value.type() == Variant::Type::Error && value.errorCode() == kOmitted);
}

double Call::number(size_t i) const {
    if (!given(i)) throw errors->argumentMissing(member, count);
    if (!args[i].isNumber()) throw errors->typeMismatch(member);
    const double value = args[i].toReal();
    if (!std::isfinite(value)) throw errors->typeMismatch(member);
    return value;
}

int Call::integer(size_t i) const {
    const double value = number(i);
    // Out of the range of a Long: the application's conversion overflows.
    if (std::fabs(value) > 2147483647.0) throw errors->typeMismatch(member);
    return static_cast<int>(std::nearbyint(value));  // to even, as VariantChangeType rounds
}

bool Call::flagOr(size_t i, bool fallback) const {
    if (!given(i)) return fallback;
    if (args[i].type() == Variant::Type::Bool) return args[i].asBool();
    return number(i) != 0;
}

}  // namespace cabledraw::sim
