#pragma once
// Small readings the checks share.

#include <string>
#include <string_view>

#include "automation/dispatch.h"
#include "office_check/check_log.h"

namespace cabledraw::office_check {

// A count or index as any numeric type gives it.
int wholeNumber(const automation::Variant& value);

// Ok when `answer` is the text `expected`; the answer with its type.
Finding sameText(const automation::Variant& answer, std::string_view expected);
// Ok when `answer` is a number within `tolerance` of `expected`.
Finding nearNumber(const automation::Variant& answer, double expected, double tolerance = 1e-9);

// "\"text\"", for the expected column.
std::string quoted(std::string_view text);

}  // namespace cabledraw::office_check
