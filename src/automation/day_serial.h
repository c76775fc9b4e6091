#pragma once
// Dates as Automation and Excel count them: whole days from 30 December
// 1899, day 0, in the proleptic Gregorian calendar. Excel's 29 February
// 1900, which never was, is the workbook's own to count.

namespace cabledraw::automation {

struct CivilDate {
    int year = 0;
    unsigned month = 0;  // 1 to 12
    unsigned day = 0;    // 1 to 31
};

// `month` 1 to 12; a day past the month's end runs on into the next.
long long daySerial(int year, unsigned month, unsigned day);
CivilDate civilDate(long long serial);

}  // namespace cabledraw::automation
