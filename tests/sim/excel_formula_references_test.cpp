// Formula texts moved to other cells, and the texts Excel refuses.
#include <gtest/gtest.h>

#include "sim/excel/formula_references.h"

namespace cabledraw::sim::excel {
namespace {

struct MoveCase {
    const char* name;
    const char* text;
    long long rows;
    long long columns;
    const char* expected;
};

void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class FormulaMove : public ::testing::TestWithParam<MoveCase> {};

TEST_P(FormulaMove, MovesRelativeA1ReferencesOnly) {
    const MoveCase& c = GetParam();
    EXPECT_EQ(formulaMovedBy(c.text, c.rows, c.columns), c.expected);
    // A fill copies the text of a cell that stays as it is.
    EXPECT_EQ(staysWhenMoved(c.text), std::string(c.expected) == c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FormulaMove,
    ::testing::Values(
        MoveCase{"Constant", "A1", 1, 1, "A1"},
        MoveCase{"RelativeAbsoluteMixed", "=A1+$B$2+$C3+D$4", 2, 1, "=B3+$B$2+$C5+E$4"},
        MoveCase{"LowerCase", "=a1*2", 1, 0, "=A2*2"},
        MoveCase{"RangeCorners", "=SUM(A1:B2)", 0, 2, "=SUM(C1:D2)"},
        MoveCase{"OtherSheet", "=cab!D4&'my sheet'!D4", 1, 0, "=cab!D5&'my sheet'!D5"},
        MoveCase{"FunctionNamesStay", "=LOG10(A1)+ATAN2(A1,B1)", 1, 0, "=LOG10(A2)+ATAN2(A2,B2)"},
        MoveCase{"StringsStay", "=\"A1\"&A1", 1, 0, "=\"A1\"&A2"},
        MoveCase{"OffTheSheet", "=A1+B2", -1, 0, "=#REF!+B1"},
        MoveCase{"PastXFD", "=XFD1", 0, 1, "=#REF!"},
        MoveCase{"R1C1Stays", "=SUM(IF(cab!R4C4:R120C4=R1C,IF(cab!R4C21:R120C21=RC1,1,0),0))", 3, 2,
                 "=SUM(IF(cab!R4C4:R120C4=R1C,IF(cab!R4C21:R120C21=RC1,1,0),0))"},
        MoveCase{"BracketedR1C1Stays", "=R[-1]C[2]*2", 1, 1, "=R[-1]C[2]*2"},
        MoveCase{"RC1AloneIsAnA1Cell", "=RC1", 1, 0, "=RC2"}),
    [](const auto& info) { return std::string(info.param.name); });

struct AcceptCase {
    const char* text;
    bool accepted;
};

TEST(FormulaAcceptance, RefusesWhatExcelRefuses) {
    const AcceptCase cases[] = {
        {"plain text (with an open parenthesis", true},
        {"=SUM(IF(cab!R4C4:R120C4=R1C,IF(cab!R4C5:R120C5=R2C,IF(cab!R4C21:R120C21=RC1,cab!R4C9:R120C9,0),0),0))",
         true},
        {"=1.5E+3+2e-1+.5", true},
        {"=\"unclosed", false},
        {"=SUM(A1))", false},
        {"=SUM((A1)", false},
        {"=SUM(IF(cab!R4C4:R120C4=R1,5C,0))", false},
        {"=SUM(IF(cab!R4C4:R120C4=R1.5C,0))", false},
        {"=R[1C", false},
        {"=5C+1", false},
    };
    for (const AcceptCase& c : cases) EXPECT_EQ(isAcceptedFormula(c.text), c.accepted) << c.text;
}

}  // namespace
}  // namespace cabledraw::sim::excel

namespace cabledraw::sim::excel {
namespace {

TEST(FormulaInA1, TakesR1C1ReferencesFromTheCell) {
    const struct {
        const char* text;
        Cell cell;
        const char* expected;
    } cases[] = {
        {"=SUM(IF(cab!R4C4:R9C4=R1C,IF(cab!R4C21:R9C21=RC1,1,0),0))", {3, 2},
         "=SUM(IF(cab!$D$4:$D$9=B$1,IF(cab!$U$4:$U$9=$A3,1,0),0))"},
        {"=R[-1]C[2]*2+RC", {5, 3}, "=E4*2+C5"},
        {"=SUM('my sheet'!R4C4:R5C5)", {1, 1}, "=SUM('my sheet'!$D$4:$E$5)"},
        {"=SUM(R4)+SUM(C[1]:C[2])+R1C1", {2, 2}, "=SUM($4:$4)+SUM(C:D)+$A$1"},
        {"=R[-2]C+R1C1", {1, 1}, "=#REF!+$A$1"},
        {"=R99999999999999999999C1+RC[-99999999999999999999]", {1, 1}, "=#REF!+#REF!"},
        {"=\"R1C1\"&R1C1", {1, 1}, "=\"R1C1\"&$A$1"},
        {"=A1+B$2", {4, 4}, "=A1+B$2"},  // A1 already
        {"R1C1", {1, 1}, "R1C1"},        // a constant
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formulaInA1(c.text, c.cell), c.expected) << c.text;
        const A1Reading once(c.text);  // read from several cells, as a summary's formula is
        once.in({7, 7});
        EXPECT_EQ(once.in(c.cell), c.expected) << c.text;
    }
}

}  // namespace
}  // namespace cabledraw::sim::excel
