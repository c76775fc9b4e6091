#include "dialogs/stand_in_system.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "dialogs/ansi_text.h"

namespace cabledraw::dialogs {
namespace {

struct MulDivCase {
    const char* name;
    int number, numerator, denominator, expected;
};

const MulDivCase kMulDivCases[] = {
    {"font_height", 10, 96, 72, 13},
    {"negative", -10, 96, 72, -13},
    {"half_away_from_zero", 1, 1, 2, 1},
    {"negative_half_away_from_zero", -1, 1, 2, -1},
    {"negative_denominator", 3, 1, -2, -2},
    {"below_half", 1, 1, 3, 0},
    {"wide_product", 100000, 100000, 100000, 100000},
    {"zero_denominator", 5, 5, 0, -1},
    {"overflow", INT_MAX, 2, 1, -1},
};

class WindowsMulDiv : public ::testing::TestWithParam<MulDivCase> {};

TEST_P(WindowsMulDiv, RoundsAsTheSystemDoes) {
    const auto& c = GetParam();
    EXPECT_EQ(windowsMulDiv(c.number, c.numerator, c.denominator), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, WindowsMulDiv, ::testing::ValuesIn(kMulDivCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct AnsiCase {
    const char* name;
    const char* utf8;
    const char* expected;
};

const AnsiCase kAnsiCases[] = {
    {"cyrillic", "Файл", "\xD4\xE0\xE9\xEB"},
    {"foreign_letter", "aé日b", "a??b"},
    {"malformed_byte", "a\xFF" "b", "a?b"},
};

class AnsiReplacing : public ::testing::TestWithParam<AnsiCase> {};

TEST_P(AnsiReplacing, MarksWhatTheCodePageLacks) {
    const platform::Windows1251 codePage;
    EXPECT_EQ(toAnsiReplacing(codePage, GetParam().utf8), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, AnsiReplacing, ::testing::ValuesIn(kAnsiCases),
                         [](const auto& info) { return std::string(info.param.name); });

class Screen : public StandInSystem {
public:
    BOOL GetOpenFileNameA(OPENFILENAMEA*) override { return 0; }
    BOOL GetSaveFileNameA(OPENFILENAMEA*) override { return 0; }
    BOOL ChooseColorA(CHOOSECOLORA*) override { return 0; }
    BOOL ChooseFontA(CHOOSEFONTA*) override { return 0; }
};

TEST(StandInSystem, AnswersVersionForBothRecordSizesOnly) {
    Screen system;
    OSVERSIONINFOEXA extended{};
    extended.dwOSVersionInfoSize = sizeof extended;
    ASSERT_NE(system.GetVersionExA(&extended), 0);
    EXPECT_EQ(extended.dwMajorVersion, 6u);
    EXPECT_EQ(extended.dwPlatformId, kPlatformWin32Nt);
    EXPECT_EQ(extended.wProductType, 1);
    OSVERSIONINFOA basic{};
    basic.dwOSVersionInfoSize = sizeof basic;
    EXPECT_NE(system.GetVersionExA(&basic), 0);
    basic.dwOSVersionInfoSize = 100;
    EXPECT_EQ(system.GetVersionExA(&basic), 0);
}

TEST(StandInSystem, ScreenHas96PixelsPerInch) {
    Screen system;
    const HDC screen = system.GetDC(nullptr);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(system.GetDeviceCaps(screen, kPixelsPerInchY), 96);
    EXPECT_EQ(system.GetDeviceCaps(screen, kPixelsPerInchX), 96);
    EXPECT_EQ(system.GetDeviceCaps(screen, 8), 0);
    EXPECT_EQ(system.ReleaseDC(nullptr, screen), 1);
}

}  // namespace
}  // namespace cabledraw::dialogs
