// Formulas written as sums over their ranges' cells, for an engine that
// takes ranges only as whole arguments.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "sim/excel/array_expansion.h"
#include "sim/excel/conditional_sums.h"

namespace cabledraw::sim::excel {
namespace {

// Table-driven checks of two rewriters that unroll ranges cell by cell. When a text cannot be
// rewritten, sumOverCells answers nullopt, while conditionalSumsAsIfs hands the text back as it
// came, so the two tables state a refusal differently. Both take a length limit, here 1 << 16 =
// 65536, which 100000 terms of several characters each would pass.
TEST(SumOverCells, WritesTheSumOfTheExpressionForEachCell) {
    struct Case {
        const char* text;
        std::optional<std::string> expected;
    };
    // The nth term takes the nth cell of each range, so ranges of unequal size have no pairing.
    // Cells taken from a range come out absolute, while a single reference such as B$1 is repeated
    // as written.
    const Case cases[] = {
        {"SUM(IF(A1:A3=1,B1:B3,0))", "SUM(IF($A$1=1,$B$1,0),IF($A$2=1,$B$2,0),IF($A$3=1,$B$3,0))"},
        {"SUM(IF(cab!$D$4:$D$5=B$1,cab!$I$4:$I$5,0))", "SUM(IF(cab!$D$4=B$1,cab!$I$4,0),IF(cab!$D$5=B$1,cab!$I$5,0))"},
        {"sum(A1:B1*2)", "SUM($A$1*2,$B$1*2)"},
        {"SUM(IF('my sheet'!A1:A2=\"a:b\",1,0))", "SUM(IF('my sheet'!$A$1=\"a:b\",1,0),IF('my sheet'!$A$2=\"a:b\",1,0))"},
        {"SUM(A1:A2*B1:B3)", std::nullopt},   // ranges of two shapes
        {"SUM(A1:A2)+SUM(B1:B2)", std::nullopt},  // no one SUM around it all
        {"MAX(A1:A2)", std::nullopt},
        {"SUM(1+2)", std::nullopt},  // no range
        {"SUM(IF(A1:A2=\"open,1))", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(sumOverCells(c.text, 1 << 16), c.expected) << c.text;
    EXPECT_EQ(sumOverCells("SUM(A1:A100000*2)", 1 << 16), std::nullopt) << "longer than allowed";
}

TEST(ConditionalSums, WritesCountifAndSumifAsSumsOfIfs) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // A quoted criterion loses its operator: ">=2" compares with the number 2, "<>a" with the text
    // "a". Other criteria go into parentheses after an equals sign. SUMIF without a third argument
    // adds up the tested cells themselves.
    const Case cases[] = {
        {"COUNTIF(A1:A2,\"x\")", "SUM(IF($A$1=\"x\",1,0),IF($A$2=\"x\",1,0))"},
        {"COUNTIF(A1:A2,\">=2\")", "SUM(IF($A$1>=2,1,0),IF($A$2>=2,1,0))"},
        {"1+countif(cab!A1:B1,C1)", "1+SUM(IF(cab!$A$1=(C1),1,0),IF(cab!$B$1=(C1),1,0))"},
        {"SUMIF(A1:A2,\"<>a\",B1:B2)", "SUM(IF($A$1<>\"a\",$B$1,0),IF($A$2<>\"a\",$B$2,0))"},
        {"SUMIF(A1:A2,1)", "SUM(IF($A$1=(1),$A$1,0),IF($A$2=(1),$A$2,0))"},
        {"COUNTIF(A1:A2,\"x*\")", "COUNTIF(A1:A2,\"x*\")"},  // wildcards stay
        {"\"COUNTIF(A1:A2,1)\"", "\"COUNTIF(A1:A2,1)\""},     // inside a text
        {"MYCOUNTIF(A1:A2,1)", "MYCOUNTIF(A1:A2,1)"},
        {"COUNTIF(A1:A2)", "COUNTIF(A1:A2)"},
        {"COUNTIF(A1:A2,1", "COUNTIF(A1:A2,1"},
    };
    for (const Case& c : cases) EXPECT_EQ(conditionalSumsAsIfs(c.text, 1 << 16), c.expected) << c.text;
    EXPECT_EQ(conditionalSumsAsIfs("COUNTIF(A1:A100000,1)", 1 << 16), "COUNTIF(A1:A100000,1)") << "too long";
}

}  // namespace
}  // namespace cabledraw::sim::excel
