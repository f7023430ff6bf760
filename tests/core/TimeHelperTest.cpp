#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/TimeHelper.h"

using Korvel::Tool::Timer::TimeHelper;

TEST(TimeHelper, ClockForms) {
    struct Case {
        float seconds;
        std::string clock, rtl;
    };
    const std::vector<Case> cases = {
        // The right-to-left form is in logical order too: the bidi engine keeps a number
        // with colons left to right, so "28:00" would read as 28 minutes.
        {0, "00:00", "00:00"},
        {28, "00:28", "00:28"},
        {59.9f, "00:59", "00:59"},  // fractions are dropped
        {90, "01:30", "01:30"},
        {3600, "00:00", "00:00"},  // exactly an hour: minutes (0-59) and seconds only
        {3600.5f, "01:00:00", "01:00:00"},
        {5400, "01:30:00", "01:30:00"},
        {86399, "23:59:59", "23:59:59"},
        {90061, "01:01:01", "01:01:01"},  // a day and more: hours 0-23 only
        {-30, "00:00", "00:00"},
        {NAN, "00:00", "00:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(TimeHelper::ConvertIntToTime(c.seconds), c.clock);
        EXPECT_EQ(TimeHelper::ConvertIntToTimeRTL(c.seconds), c.rtl);
    }
}

TEST(TimeHelper, WholeSecondsFormNeverShowsHours) {
    EXPECT_EQ(TimeHelper::ConvertIntToTime(0), "00:00");
    EXPECT_EQ(TimeHelper::ConvertIntToTime(75), "01:15");
    // 3725 is 1 h 2 min 5 s. The hour is dropped rather than turned into 62 minutes.
    EXPECT_EQ(TimeHelper::ConvertIntToTime(3725), "02:05");
    EXPECT_EQ(TimeHelper::ConvertIntToTime(-5), "00:00");
}

TEST(TimeHelper, PersianForm) {
    // The text has at most two units, the largest that applies and the next one down: 90061 is 1
    // day, 1 h, 1 min and 1 s but reads as 1 day 1 hour. Days are not cut to two digits, as
    // 8640000 / 86400 = 100 shows.
    const std::vector<std::pair<float, std::string>> cases = {
        {0, "00 ثانیه "},
        {59, "59 ثانیه "},
        {60, "01 دقیقه 00 ثانیه "},
        {90, "01 دقیقه 30 ثانیه "},
        {3599, "59 دقیقه 59 ثانیه "},
        {3600, "01 ساعت 00 دقیقه "},
        {86399, "23 ساعت 59 دقیقه "},
        {86400, "01 روز 00 ساعت "},
        {90061, "01 روز 01 ساعت "},
        {8640000, "100 روز 00 ساعت "},
        {-4, "00 ثانیه "},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(TimeHelper::ConvertIntToTimePersian(seconds), text) << seconds;
}
