#include "automation/day_serial.h"

#include <chrono>

namespace cabledraw::automation {

namespace {

namespace chrono = std::chrono;

constexpr chrono::sys_days kDayZero{chrono::year{1899} / 12 / 30};

}  // namespace

long long daySerial(int year, unsigned month, unsigned day) {
    const chrono::sys_days date{chrono::year{year} / chrono::month{month} / chrono::day{day}};
    return (date - kDayZero).count();
}

CivilDate civilDate(long long serial) {
    const chrono::year_month_day date{kDayZero + chrono::days{serial}};
    return {static_cast<int>(date.year()), static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day())};
}

}  // namespace cabledraw::automation
