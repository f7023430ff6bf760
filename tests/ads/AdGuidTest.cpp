/*
 * Pins the id format with accepted ids in digits and mixed-case hexadecimal and a list of near
 * misses.
 */
#include <gtest/gtest.h>

#include "ads/AdGuid.h"

TEST(AdGuidTest, AcceptsOnlyTheHyphenatedThirtySixCharacterForm) {
    EXPECT_TRUE(IsAdGuid("00000000-0000-0000-0000-000000000000"));
    EXPECT_TRUE(IsAdGuid("0A1b2C3d-4e5f-6071-8293-a4b5c6d7e8f9"));
    // The last entry has a newline in place of its final digit, so its length is still 36.
    for (const char* bad : {"", "XXX", "0a1b2c3d4e5f60718293a4b5c6d7e8f9", "0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f",
                            "0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9a", "0a1b2c3d-4e5f-6071-8293_a4b5c6d7e8f9",
                            "0g1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9", "0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f\n"})
        EXPECT_FALSE(IsAdGuid(bad)) << bad;
}
