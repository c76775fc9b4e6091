// How a text is fitted to a box in points: as it is when it fits, smaller
// just enough when its lines would not, its lines spaced as the face says.

#include <gtest/gtest.h>

#include <cmath>

#include "text/text_fit.h"

namespace cabledraw::text {
namespace {

TEST(TextFitter, KeepsTheSizeOfWhatFitsAndShrinksWhatWouldRunOut) {
    TextFitter fitter;
    const struct {
        const char* what;
        const char* text;
        double width, height;
        bool shrinks;
    } cases[] = {
        {"one line in a row of 15 pt", "ЩР1-1", 60, 12, false},
        {"two lines in a row of 30 pt", "проложить с запасом", 77, 26, false},
        {"a line feed: two lines", "Напря-\nжение", 60, 26, false},
        {"two lines in a row of 15 pt", "прокладка в траншее глубокой", 77, 12, true},
        {"three lines in a row of 30 pt", "Щиток аварийного освещения лестничной клетки одиннадцать", 125, 26, true},
        {"a word wider than the box", "Электроконвектор", 30, 40, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const double points = fitter.fittedPoints("Calibri", c.text, 11, c.width, c.height);
        if (!c.shrinks) {
            EXPECT_EQ(points, 11);
            continue;
        }
        EXPECT_LT(points, 11);
        // Just enough: a tenth larger would not fit.
        EXPECT_LT(fitter.fittedPoints("Calibri", c.text, points / 0.9, c.width, c.height), points / 0.9);
    }
    EXPECT_EQ(fitter.fittedPoints("Calibri", "", 11, 1, 1), 11);
    EXPECT_EQ(fitter.fittedPoints("Calibri", "ЩР1-1", 11, 0, 12), 11) << "no box to fit: left as it is";
    EXPECT_TRUE(std::isnan(fitter.fittedPoints("Calibri", "ЩР1-1", std::nan(""), 60, 12))) << "no size: as it is";
    EXPECT_EQ(fitter.fittedPoints("Calibri", "ЩР1-1", HUGE_VAL, 60, 12), HUGE_VAL);
}

// A journal's text or face name that cairo refuses (a noncharacter, which
// XML allows) is fitted as well as cairo can measure it, and every text
// after it as in a journal without it.
TEST(TextFitter, WhatCairoRefusesLeavesTheTextsAfterItFittedAsBefore) {
    TextFitter fresh;
    const double alone = fresh.fittedPoints("Calibri", "прокладка в траншее глубокой", 11, 77, 12);
    ASSERT_LT(alone, 11);
    struct Case {
        const char* what;
        const char* face;
        const char* text;
    };
    for (const Case& c : {Case{"a text", "Calibri", "Щиток аварийного освещения\uFDD0 лестничной клетки"},
                          Case{"a face's name", "Calibri\uFDD0", "Щиток аварийного освещения лестничной клетки"}}) {
        TextFitter fitter;
        EXPECT_LT(fitter.fittedPoints(c.face, c.text, 11, 77, 12), 11) << c.what;
        EXPECT_EQ(fitter.fittedPoints("Calibri", "прокладка в траншее глубокой", 11, 77, 12), alone) << c.what;
    }
}

}  // namespace
}  // namespace cabledraw::text
