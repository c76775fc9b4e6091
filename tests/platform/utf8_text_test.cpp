#include "platform/utf8_text.h"

#include <gtest/gtest.h>

#include <string>

namespace cabledraw::platform {
namespace {

TEST(Utf8Text, InvalidUtf8IsFoundWhereItStarts) {
    const std::string ascii(21, 'a');
    const struct {
        std::string text;
        std::size_t at;
    } cases[] = {
        {"", 0},
        {ascii, 21},
        {ascii + "Привет, мир €𝄞", ascii.size() + 28},
        {ascii + "\xFF\xFE", 21},
        {ascii + "ок\x80", 25},                 // a continuation byte that follows nothing
        {ascii + "\xD0", 21},                   // a character cut short
        {ascii + "\xD0" "a", 21},
        {"\xC0\xAF" + ascii, 0},                // an overlong "/"
        {ascii + "\xED\xA0\x80", 21},           // a surrogate
        {ascii + "\xF4\x90\x80\x80", 21},       // past U+10FFFF
        {ascii + "\xF8\x88\x80\x80\x80", 21},   // a five-byte form
    };
    for (const auto& c : cases) EXPECT_EQ(invalidUtf8At(c.text), c.at) << c.text;
}

}  // namespace
}  // namespace cabledraw::platform
