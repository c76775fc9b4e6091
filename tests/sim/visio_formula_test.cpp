#include <gtest/gtest.h>

#include <optional>

#include "sim/visio/formula.h"

namespace cabledraw::sim::visio {
namespace {

// A shape 100 mm wide and 20 mm high.
std::optional<double> shapeSize(std::string_view name) {
    if (name == "Width" || name == "width") return 100 / 25.4;
    if (name == "Height" || name == "HEIGHT") return 20 / 25.4;
    return std::nullopt;
}

struct FormulaCase {
    const char* formula;
    double mm;
};

class FormulaValue : public ::testing::TestWithParam<FormulaCase> {};

TEST_P(FormulaValue, EvaluatesToMillimetres) {
    const auto& c = GetParam();
    EXPECT_NEAR(inchesToMm(evaluateFormula(c.formula, shapeSize)), c.mm, 1e-9) << c.formula;
}

INSTANTIATE_TEST_SUITE_P(Formulas, FormulaValue,
                         ::testing::Values(FormulaCase{"20 mm", 20}, FormulaCase{"2.5cm", 25},
                                           FormulaCase{"1 in", 25.4}, FormulaCase{"72 pt", 25.4},
                                           FormulaCase{"2", 50.8},  // a bare number is inches
                                           FormulaCase{"10 MM", 10}, FormulaCase{"292 mm-Height", 272},
                                           FormulaCase{"Height-0.6 mm", 19.4}, FormulaCase{"width*0.5", 50},
                                           FormulaCase{"Width/4", 25}, FormulaCase{"-5 mm", -5},
                                           FormulaCase{"--5 mm", 5}, FormulaCase{"1 mm+2 mm*3", 7},
                                           FormulaCase{"(1 mm+2 mm)*3", 9}, FormulaCase{"10 mm-2 mm-3 mm", 5},
                                           FormulaCase{"  0 mm  ", 0}, FormulaCase{"292 mm-HEIGHT", 272},
                                           FormulaCase{".5 in", 12.7}));

class FormulaParseError : public ::testing::TestWithParam<const char*> {};

TEST_P(FormulaParseError, FailsNamingTheFormula) {
    const std::string formula = GetParam();
    try {
        evaluateFormula(formula, shapeSize);
        FAIL() << "no error for \"" << formula << "\"";
    } catch (const FormulaError& e) {
        EXPECT_NE(std::string(e.what()).find(formula), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Formulas, FormulaParseError,
                         ::testing::Values("", "mm", "20 mx", "20 mm +", "(20 mm", "20 mm)", "Depth*2", "2 mm 3 mm",
                                           "1 mm/0", "20,5 mm", "*3", "Width+"));

TEST(FormulaTest, NestingIsBoundedWithAnErrorNotAStackOverflow) {
    const auto nested = [](const std::string& open, int levels, const std::string& close) {
        std::string text;
        for (int i = 0; i < levels; ++i) text += open;
        text += "1 mm";
        for (int i = 0; i < levels; ++i) text += close;
        return text;
    };
    EXPECT_NEAR(inchesToMm(evaluateFormula(nested("(", kMaxFormulaNesting - 1, ")"))), 1, 1e-9);
    EXPECT_NEAR(inchesToMm(evaluateFormula(nested("-(", 48, ")"))), 1, 1e-9);
    for (const std::string& formula :
         {nested("(", kMaxFormulaNesting, ")"), nested("(", 100000, ""), nested("-", 100000, "")}) {
        try {
            evaluateFormula(formula);
            ADD_FAILURE() << "evaluated " << formula.size() << " characters";
        } catch (const FormulaError& e) {
            EXPECT_NE(std::string(e.what()).find("nested more than 100 deep"), std::string::npos);
        }
    }
}

TEST(FormulaTest, WithoutReferencesEveryNameIsUnknown) {
    EXPECT_THROW(evaluateFormula("Height"), FormulaError);
    EXPECT_NEAR(evaluateFormula("297 mm"), 297 / 25.4, 1e-12);
}

TEST(FormatMillimetres, AtMostFourDecimalsWithAPoint) {
    const struct {
        double mm;
        const char* text;
    } cases[] = {{394.97083333, "394.9708 mm"}, {10.58333, "10.5833 mm"}, {20, "20 mm"},
                 {0.5, "0.5 mm"},          {-3.25, "-3.25 mm"},         {-0.00001, "0 mm"},
                 {1.99999, "2 mm"}};
    for (const auto& c : cases) EXPECT_EQ(formatMillimetres(c.mm), c.text) << c.mm;
}

}  // namespace
}  // namespace cabledraw::sim::visio
