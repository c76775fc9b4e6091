#include "platform/number_scan.h"

#include <gtest/gtest.h>

namespace cabledraw::platform {
namespace {

struct LengthCase {
    const char* text;
    char separator;
    std::size_t length;
};

// Where the number ends decides whether a cell is a number and whether a
// formula's word is one, so the cases are the stops.
TEST(NumberLength, StopsWhereTheNumberEnds) {
    const LengthCase cases[] = {
        {"12", '.', 2},         {"12abc", '.', 2},    {".5", '.', 2},      {"5.", '.', 2},     {".", '.', 0},
        {"", '.', 0},           {"-1", '.', 0},       {"1,5", ',', 3},     {"1,5", '.', 1},    {"1.5", ',', 1},
        {"1E5", '.', 3},        {"1e-5", '.', 4},     {"1.5E+10x", '.', 7}, {"1E", '.', 1},    {"1E+", '.', 1},
        {"1Ex", '.', 1},        {"E5", '.', 0},       {"1..2", '.', 2},
    };
    for (const LengthCase& c : cases)
        EXPECT_EQ(numberLength(c.text, c.separator), c.length) << '"' << c.text << "\" with '" << c.separator << "'";
}

// A cell's text is a number only when all of it is one: Range.Value and the
// formulas take it so, and a text that merely starts like one stays text.
TEST(PlainNumber, TakesTheWholeTextOrNothing) {
    const std::pair<const char*, std::optional<double>> cases[] = {
        {"12", 12},      {"-1.5", -1.5},     {"+.5", 0.5},        {"5.", 5},           {"1e-3", 0.001},
        {"-2E+2", -200}, {"", std::nullopt}, {"-", std::nullopt}, {" 1", std::nullopt}, {"1 ", std::nullopt},
        {"0x10", std::nullopt}, {"inf", std::nullopt}, {"-nan", std::nullopt}, {"1e999", std::nullopt},
        {"--1", std::nullopt},  {"1,5", std::nullopt}, {"1e", std::nullopt},
    };
    for (const auto& [text, number] : cases) EXPECT_EQ(plainNumber(text), number) << '"' << text << '"';
}

}  // namespace
}  // namespace cabledraw::platform
