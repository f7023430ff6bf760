/*
 * Checks that command-line words become an AppOptions, or no value and one exact message. The
 * tests go through a small wrapper that hands the parser a plain list of words without the program
 * name.
 */
#include "platform/app/AppOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::AppOptions;
using engine::ParseAppOptions;

namespace {

// Lets a test leave out the error text when it only wants the options; when asked for, the text is
// copied out on success too.
std::optional<AppOptions> Parse(std::vector<std::string> args, std::string* error = nullptr) {
    std::string e;
    auto options = ParseAppOptions(args, e);
    if (error) *error = e;
    return options;
}

TEST(AppOptions, ReadsEveryOption) {
    // The seed is the largest unsigned 64-bit number, which a signed or floating-point parse would
    // lose. The folder holds a space, which must stay part of one value.
    const auto o = Parse({"--headless", "--data-dir", "/tmp/x y", "--seed", "18446744073709551615", "--seconds", "2.5",
                          "--speed", "4", "--script", "s.txt", "--screenshot", "a.png", "--size", "360x640"});
    ASSERT_TRUE(o);
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->dataDir, "/tmp/x y");
    EXPECT_EQ(o->seed, 18446744073709551615ull);
    EXPECT_EQ(o->seconds, 2.5);
    EXPECT_EQ(o->speed, 4);
    EXPECT_EQ(o->script, "s.txt");
    EXPECT_EQ(o->screenshot, "a.png");
    EXPECT_EQ(o->width, 360);
    EXPECT_EQ(o->height, 640);
    EXPECT_FALSE(o->help);

    const auto none = Parse({});
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->headless);
    // The seed is optional, so "not given" stays distinct from a seed of 0.
    EXPECT_FALSE(none->seed);
    EXPECT_LT(none->seconds, 0) << "no length: until the player quits";
    EXPECT_TRUE(Parse({"--help"})->help);
}

// A bad value is a clear error, never a run that cannot end or a clock that reads NaN.
TEST(AppOptions, RefusesBadValuesWithTheOptionNamed) {
    // Several rows are texts that common C number parsers accept: "nan" and "inf" read as doubles,
    // 1e999 overflows to infinity, -3 wraps round as unsigned, and 12x stops quietly after 12.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--bogus"}, "unknown option --bogus"},
        {{"--data-dir"}, "--data-dir needs a value"},
        {{"--seconds"}, "--seconds needs a value"},
        {{"--seconds", "abc"}, "--seconds takes a number of seconds, not abc"},
        {{"--seconds", "-1"}, "--seconds takes a number of seconds, not -1"},
        {{"--seconds", "nan"}, "--seconds takes a number of seconds, not nan"},
        {{"--seconds", "inf"}, "--seconds takes a number of seconds, not inf"},
        {{"--seconds", "1e999"}, "--seconds takes a number of seconds, not 1e999"},
        {{"--speed", "0"}, "--speed takes a positive number, not 0"},
        {{"--speed", "nan"}, "--speed takes a positive number, not nan"},
        {{"--speed", "infinity"}, "--speed takes a positive number, not infinity"},
        {{"--seed", "-3"}, "--seed takes a whole number, not -3"},
        {{"--seed", "12x"}, "--seed takes a whole number, not 12x"},
        {{"--size", "540"}, "--size takes WIDTHxHEIGHT, not 540"},
        {{"--size", "0x960"}, "--size takes WIDTHxHEIGHT, not 0x960"},
        {{"--size", "540x-960"}, "--size takes WIDTHxHEIGHT, not 540x-960"},
    };
    // The whole message is compared, so a change of wording in the parser has to be made in the
    // table as well.
    for (const auto& [args, message] : cases) {
        std::string error;
        EXPECT_FALSE(Parse(args, &error)) << args[0];
        EXPECT_EQ(error, message);
    }
}

}  // namespace
