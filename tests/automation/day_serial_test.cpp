#include "automation/day_serial.h"

#include <gtest/gtest.h>

namespace cabledraw::automation {
namespace {

struct DayCase {
    int year;
    unsigned month, day;
    long long serial;
};

// The workbook's dates, its custom properties and the title block's date
// texts all turn on these: day 0, the other date system's start, leap
// years of the centuries, the last day Excel shows.
TEST(DaySerial, CountsFromTheLastDaysOf1899BothWays) {
    const DayCase cases[] = {{1899, 12, 30, 0},       {1899, 12, 31, 1},   {1904, 1, 1, 1462},
                             {1970, 1, 1, 25569},     {2000, 2, 29, 36585}, {2100, 3, 1, 73110},
                             {2026, 12, 18, 46374},   {9999, 12, 31, 2958465}};
    for (const DayCase& c : cases) {
        EXPECT_EQ(daySerial(c.year, c.month, c.day), c.serial) << c.year << '-' << c.month << '-' << c.day;
        const CivilDate date = civilDate(c.serial);
        EXPECT_EQ(date.year, c.year) << c.serial;
        EXPECT_EQ(date.month, c.month) << c.serial;
        EXPECT_EQ(date.day, c.day) << c.serial;
    }
}

TEST(DaySerial, ADayPastTheMonthsEndRunsIntoTheNext) {
    EXPECT_EQ(daySerial(2023, 2, 30), daySerial(2023, 3, 2));
    EXPECT_EQ(daySerial(2024, 4, 31), daySerial(2024, 5, 1));
}

}  // namespace
}  // namespace cabledraw::automation
