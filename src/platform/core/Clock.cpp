/*
 * Converts between calendar fields and 100 ns ticks, and reads the system time as local ticks. The
 * two day-count helpers undo each other, working in 400-year blocks of 146,097 days whose years
 * start in March, so the leap day falls last. ToFields and FromFields build on them, while Now
 * shifts UTC ticks by the current offset.
 */
#include "platform/core/Clock.h"

#include <chrono>
#include <ctime>

namespace engine {
namespace {
// Days from 0001-01-01 to the given proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Howard Hinnant's algorithm, shifted from 1970-01-01 to 0001-01-01.
    y -= m <= 2;
    // Division truncates toward zero, so a negative year is shifted first: y = -1 gives era -1 and
    // yoe 399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const int64_t daysSince1970 = era * 146097 + static_cast<int64_t>(doe) - 719468;
    return daysSince1970 + 719162;
}
void CivilFromDays(int64_t daysSince0001, int& year, int& month, int& day) {
    int64_t z = daysSince0001 - 719162 + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes the leap days out before dividing by 365: on a block's last day, doe = 146096, this is
    // 145999 / 365 = 399, not 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March as 0: doy 306 gives mp 10, which is 1 January, and the year is then
    // raised by one.
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(y + (month <= 2));
}
}  // namespace

LocalDateTime::Fields LocalDateTime::ToFields() const {
    Fields f{};
    const int64_t perDay = TicksPerSecond * 86400;
    int64_t days = ticks / perDay;
    int64_t rest = ticks % perDay;
    // Ticks before year 1 leave a negative remainder: -1 tick becomes day -1 at 23:59:59 with
    // 9,999,999 subTicks.
    if (rest < 0) { rest += perDay; --days; }
    CivilFromDays(days, f.year, f.month, f.day);
    int64_t secs = rest / TicksPerSecond;
    f.subTicks = rest % TicksPerSecond;
    f.hour = static_cast<int>(secs / 3600);
    f.minute = static_cast<int>(secs / 60 % 60);
    f.second = static_cast<int>(secs % 60);
    return f;
}

LocalDateTime LocalDateTime::FromFields(int year, int month, int day, int hour, int minute, int second,
                                        int64_t subTicks, int32_t offsetMinutes) {
    const int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    // Fields are not range-checked: hour 24 carries to the next midnight. The offset is stored,
    // not applied, since the fields are already local.
    const int64_t secs = days * 86400 + hour * 3600 + minute * 60 + second;
    return {secs * TicksPerSecond + subTicks, offsetMinutes};
}

LocalDateTime SystemClock::Now() const {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const auto sinceEpoch = duration_cast<nanoseconds>(now.time_since_epoch()).count();
    std::time_t t = static_cast<std::time_t>(sinceEpoch / 1'000'000'000);
    std::tm local{};
    localtime_r(&t, &local);
    const int32_t offsetMinutes = static_cast<int32_t>(local.tm_gmtoff / 60);
    const int64_t utcTicks = (sinceEpoch / 100) + int64_t(719162) * 86400 * LocalDateTime::TicksPerSecond;
    return {utcTicks + int64_t(offsetMinutes) * 60 * LocalDateTime::TicksPerSecond, offsetMinutes};
}

}  // namespace engine
