#include "core/TimeHelper.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace Korvel::Tool::Timer {
namespace {

struct Parts {
    int64_t days, hours, minutes, seconds;
};

// Each field is what remains within the next larger unit: 90061 s gives 1 day, 1 hour, 1 minute
// and 1 second. The upper limit comes before the cast because converting a double beyond int64_t
// is undefined.
Parts Split(double seconds) {
    // Timers may overshoot past zero; a negative remaining time shows as none left.
    const auto whole = !(seconds > 0) ? int64_t{0}
                       : seconds >= 9.2e18 ? INT64_MAX
                                           : static_cast<int64_t>(seconds);
    return {whole / 86400, whole / 3600 % 24, whole / 60 % 60, whole % 60};
}

std::string Two(int64_t value) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%02lld", static_cast<long long>(value));
    return buf;
}

}  // namespace

std::string TimeHelper::ConvertIntToTime(int seconds) {
    const Parts p = Split(seconds);
    return Two(p.minutes) + ":" + Two(p.seconds);
}

std::string TimeHelper::ConvertIntToTime(float seconds) {
    const Parts p = Split(seconds);
    if (seconds > 3600) return Two(p.hours) + ":" + Two(p.minutes) + ":" + Two(p.seconds);
    return Two(p.minutes) + ":" + Two(p.seconds);
}

// Written for a text engine without bidi, the fields once came reversed ("28:00" for 28 s);
// with one, a number joined by colons is drawn left to right inside right-to-left text, so
// the logical order is also the order the player reads.
std::string TimeHelper::ConvertIntToTimeRTL(float seconds) {
    return ConvertIntToTime(seconds);
}

std::string TimeHelper::ConvertIntToTimePersian(float seconds) {
    const Parts p = Split(seconds);
    // The negated test also sends not-a-number here, where Split has made it zero.
    if (!(seconds >= 60)) return Two(p.seconds) + " ثانیه ";
    if (seconds < 3600) return Two(p.minutes) + " دقیقه " + Two(p.seconds) + " ثانیه ";
    if (seconds < 86400) return Two(p.hours) + " ساعت " + Two(p.minutes) + " دقیقه ";
    return Two(p.days) + " روز " + Two(p.hours) + " ساعت ";
}

}  // namespace Korvel::Tool::Timer
