#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cstdint>
#include <limits>

#include "platform/core/NumberText.h"

using engine::NumberText;
using engine::ParseNumber;

// Saved numbers must come back bit for bit: a float that drifts on every save and load
// would slowly change a player's progress.
TEST(NumberTextTest, TextReadsBackToTheSameValue) {
    for (const double v : {0.0, 0.1, -2.5, 1e300, DBL_MIN, DBL_TRUE_MIN, DBL_MAX, 1.0 / 3}) {
        double back = 0;
        EXPECT_TRUE(ParseNumber(NumberText(v), back)) << NumberText(v);
        EXPECT_EQ(back, v) << NumberText(v);
    }
    for (const float v : {0.1f, 16777217.0f, FLT_MAX, -FLT_MIN}) {
        float back = 0;
        EXPECT_TRUE(ParseNumber(NumberText(v), back)) << NumberText(v);
        EXPECT_EQ(back, v) << NumberText(v);
    }
    EXPECT_EQ(NumberText(0.1f), "0.1");  // the float's own shortest form, not the double's
    EXPECT_EQ(NumberText(INT_MIN), "-2147483648");
    EXPECT_EQ(NumberText(std::numeric_limits<std::int64_t>::max()), "9223372036854775807");
}

TEST(NumberTextTest, RefusesAnythingButOneWholeNumber) {
    for (const char* text : {"", " 1", "1 ", "+1", "1x", "1,5", "0x10", "\xDB\xB3" /* Persian 3 */, "2147483648"}) {
        int value = 7;
        EXPECT_FALSE(ParseNumber(text, value)) << text;
    }
    for (const char* text : {"", "1.5.", "1e999", "nan(", "."}) {
        double value = 0;
        EXPECT_FALSE(ParseNumber(text, value)) << text;
    }
    int whole = 0;
    EXPECT_FALSE(ParseNumber("1.5", whole)) << "a fraction is not a whole number";
    double real = 0;
    EXPECT_TRUE(ParseNumber("-1.5e3", real));
    EXPECT_EQ(real, -1500);
}
