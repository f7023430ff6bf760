#pragma once
#include <string>

namespace Korvel::Tool::Timer {

/// Duration texts. Durations are in seconds; fractions of a second are dropped and the
/// fields (days, hours 0-23, minutes 0-59, seconds 0-59) are written with at least two
/// digits. A negative or not-a-number duration reads as zero.
class TimeHelper {
public:
    /// minutes ":" seconds (whole hours are not shown).
    static std::string ConvertIntToTime(int seconds);
    /// Above 3600 s hours ":" minutes ":" seconds, otherwise minutes ":" seconds.
    static std::string ConvertIntToTime(float seconds);
    /// The same text, for right-to-left display: the bidi engine keeps it left to right.
    static std::string ConvertIntToTimeRTL(float seconds);
    /// The two largest units in Persian words: "01 دقیقه 30 ثانیه " for 90 s.
    static std::string ConvertIntToTimePersian(float seconds);
};

}  // namespace Korvel::Tool::Timer
