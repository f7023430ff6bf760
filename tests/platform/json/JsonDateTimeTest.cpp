/*
 * Checks the ISO text form of LocalDateTime in both directions, then the JSON layer built on it.
 * Formatting and parsing are tested as inverses on the same rows, accepted variants and refused
 * texts have tables of their own, and the last test goes through Json, ReadValue and ReadField.
 */
#include "platform/json/JsonDateTime.h"

#include <gtest/gtest.h>

#include "platform/json/JsonParse.h"

using namespace engine;

namespace {

TEST(JsonDateTime, FormatDropsTrailingZerosAndAlwaysWritesTheOffset) {
    // The seventh field counts units of 0.0000001 s and the last one is the offset in minutes. So
    // 1200000 is 0.12 s and prints as .12, while 210 is 3 * 60 + 30 and prints as +03:30. A zero
    // fraction drops the point as well.
    struct Case {
        LocalDateTime time;
        const char* text;
    } cases[] = {
        {LocalDateTime::FromFields(2024, 3, 1, 12, 0, 0, 1234567, 210), "2024-03-01T12:00:00.1234567+03:30"},
        {LocalDateTime::FromFields(2024, 3, 1, 18, 5, 9, 1200000, 210), "2024-03-01T18:05:09.12+03:30"},
        {LocalDateTime::FromFields(2024, 3, 1, 18, 5, 9, 1, 210), "2024-03-01T18:05:09.0000001+03:30"},
        {LocalDateTime::FromFields(2024, 3, 1, 0, 0, 0, 0, 0), "2024-03-01T00:00:00+00:00"},
        {LocalDateTime::FromFields(1999, 12, 31, 23, 59, 59, 9990000, -300), "1999-12-31T23:59:59.999-05:00"},
        {LocalDateTime::FromFields(2024, 2, 29, 7, 8, 9, 0, -570), "2024-02-29T07:08:09-09:30"},
        {LocalDateTime::FromFields(1, 1, 1, 0, 0, 0, 0, 840), "0001-01-01T00:00:00+14:00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatIsoDateTime(c.time), c.text);
        const auto parsed = ParseIsoDateTime(c.text);
        ASSERT_TRUE(parsed) << c.text;
        // Reading the text back must restore the fields, offset included, so dropping zeros loses
        // nothing.
        EXPECT_EQ(*parsed, c.time) << c.text;
    }
}

TEST(JsonDateTime, ParseAcceptsZuluAndShortFractions) {
    // A short fraction is filled up on the right: .5 means 5000000 units, not 5. Z and -00:00 both
    // give offset 0.
    struct Case {
        const char* text;
        LocalDateTime time;
    } cases[] = {
        {"2024-03-01T12:00:00Z", LocalDateTime::FromFields(2024, 3, 1, 12, 0, 0, 0, 0)},
        {"2024-03-01T12:00:00.5Z", LocalDateTime::FromFields(2024, 3, 1, 12, 0, 0, 5000000, 0)},
        {"2024-03-01T12:00:00.000+03:30", LocalDateTime::FromFields(2024, 3, 1, 12, 0, 0, 0, 210)},
        {"2024-03-01T12:00:00.1234560-00:00", LocalDateTime::FromFields(2024, 3, 1, 12, 0, 0, 1234560, 0)},
        {"2000-02-29T00:00:00+00:00", LocalDateTime::FromFields(2000, 2, 29, 0, 0, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        const auto parsed = ParseIsoDateTime(c.text);
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(*parsed, c.time) << c.text;
    }
}

TEST(JsonDateTime, ParseRefusesEveryMalformedText) {
    // The rows cover shape, ranges and the calendar. Offsets end at 14:00, so +14:01 fails; 1900
    // is no leap year although 2000 is; and nothing may stand before or after the text, not even a
    // space.
    for (const char* text : {
             "",
             "2024-03-01",
             "2024-03-01T12:00:00",            // no offset: the moment would be ambiguous
             "2024-03-01T12:00:00.12345678Z",  // eight fractional digits
             "2024-03-01T12:00:00.Z",
             "2024-03-01T12:00:00+0330",
             "2024-03-01T12:00:00+3:30",
             "2024-03-01T12:00:00+14:01",
             "2024-03-01T12:00:00+03:60",
             "2024-03-01T12:00:00Z ",
             " 2024-03-01T12:00:00Z",
             "2024-03-01t12:00:00Z",
             "2024-03-01 12:00:00Z",
             "2024-3-01T12:00:00Z",
             "2024-13-01T12:00:00Z",
             "2024-00-01T12:00:00Z",
             "2023-02-29T12:00:00Z",
             "1900-02-29T12:00:00Z",
             "2024-04-31T12:00:00Z",
             "2024-03-01T24:00:00Z",
             "2024-03-01T12:60:00Z",
             "2024-03-01T12:00:60Z",
             "0000-01-01T00:00:00Z",
             "2024-03-01T12:00:00Zjunk",
             "\"2024-03-01T12:00:00Z\"",
         }) {
        EXPECT_FALSE(ParseIsoDateTime(text)) << text;
    }
}

TEST(JsonDateTime, JsonFormIsTheQuotedIsoText) {
    const LocalDateTime time = LocalDateTime::FromFields(2024, 3, 1, 18, 5, 9, 1200000, 210);
    const Json json = time;
    EXPECT_EQ(json.dump(), "\"2024-03-01T18:05:09.12+03:30\"");

    LocalDateTime read;
    ASSERT_TRUE(ReadValue(*ParseJson(json.dump()).value, read));
    EXPECT_EQ(read, time);
    // The target starts with a real value so that the two refused reads, a wrong text and a
    // number, can be shown to leave it alone.
    LocalDateTime kept = time;
    EXPECT_FALSE(ReadValue(Json("yesterday"), kept));
    EXPECT_FALSE(ReadValue(Json(12), kept));
    EXPECT_EQ(kept, time);

    std::vector<LocalDateTime> times;
    // The member is written "Times" but asked for as "times": lookup ignores case here too, and
    // the array elements go through the same date reader.
    EXPECT_TRUE(ReadField(Json::parse(R"({"Times":["2024-03-01T12:00:00Z"]})"), "times", times));
    ASSERT_EQ(times.size(), 1u);
}

}  // namespace
