#pragma once
// A control's text that stands for a number, handed to an algorithm as it
// is: it is converted by the locale only when the algorithm needs the
// number, so a text that is not one fails at that moment and not before.

#include <cstdint>
#include <string>
#include <utility>

#include "platform/number_locale.h"

namespace cabledraw::platform {

class NumberText {
public:
    // `locale` must outlive the text.
    NumberText(std::string text, const NumberLocale& locale) : text_(std::move(text)), locale_(&locale) {}

    const std::string& text() const { return text_; }
    // As NumberLocale::toNumber, toInt32 and toInt16 of the text.
    double number() const { return locale_->toNumber(text_); }
    std::int32_t int32() const { return locale_->toInt32(text_); }
    std::int16_t int16() const { return locale_->toInt16(text_); }
    const NumberLocale& locale() const { return *locale_; }

private:
    std::string text_;
    const NumberLocale* locale_;
};

}  // namespace cabledraw::platform
