#include "office_check/probes.h"

#include <cmath>

#include "office_check/answer_text.h"

namespace cabledraw::office_check {

using automation::Variant;

int wholeNumber(const Variant& value) { return static_cast<int>(value.toReal()); }

Finding sameText(const Variant& answer, std::string_view expected) {
    return {answer.type() == Variant::Type::Text && answer.asText() == expected, answerText(answer)};
}

Finding nearNumber(const Variant& answer, double expected, double tolerance) {
    return {answer.isNumber() && std::fabs(answer.toReal() - expected) <= tolerance, answerText(answer)};
}

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace cabledraw::office_check
