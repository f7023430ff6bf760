/*
 * Checks how a command line becomes run options, at two levels. The AppOptions tests go through
 * ParseAppOptions and compare the parsed fields, while the CommandLine tests call ReadCommandLine,
 * which gives back either options to run with or an exit status and the text to print. Nothing is
 * run: all results are compared as returned values, so the wording of each message is part of what
 * is fixed here.
 */
#include "platform/app/AppOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::AppOptions;
using engine::ParseAppOptions;

namespace {

// An empty result means the line was refused. ParseAppOptions wants a string to write its error
// to, so a local one stands in and is copied out only for a caller that passes a pointer.
std::optional<AppOptions> Parse(std::vector<std::string> args, std::string* error = nullptr) {
    std::string e;
    auto options = ParseAppOptions(args, e);
    if (error) *error = e;
    return options;
}

TEST(AppOptions, ReadsEveryOption) {
    // The seed is 2^64 - 1, the largest unsigned 64-bit value, so reading it through a signed type
    // or a double would change it. 2.5 has an exact binary form, which lets the test compare with
    // EXPECT_EQ.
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
    EXPECT_FALSE(none->seed);
    // A negative length can mean "not given" because --seconds accepts nothing below 0, so no
    // typed value collides with it.
    EXPECT_LT(none->seconds, 0) << "no length: until the player quits";
    EXPECT_TRUE(Parse({"--help"})->help);
}

TEST(AppOptions, TakesValuesAfterAnEqualsSignAndReadsTheLogLevel) {
    // The path holds a second '=' on purpose: cut at the first one, "--data-dir=/tmp/a=b" gives
    // the name --data-dir and the value /tmp/a=b.
    const auto o =
        Parse({"--seconds=2.5", "--data-dir=/tmp/a=b", "--size=360x640", "--log=debug", "--headless"});
    ASSERT_TRUE(o);
    EXPECT_EQ(o->seconds, 2.5);
    EXPECT_EQ(o->dataDir, "/tmp/a=b") << "only the first '=' splits";
    EXPECT_EQ(o->width, 360);
    // The word on the command line and the enumerator differ here: debug selects LogLevel::Info.
    EXPECT_EQ(o->logLevel, engine::LogLevel::Info);
    EXPECT_EQ(Parse({})->logLevel, engine::LogLevel::Warning) << "a player sees warnings and errors";
    EXPECT_EQ(Parse({"--log", "error"})->logLevel, engine::LogLevel::Error);
}

// What the program prints and returns for each command line before any run: a bad one is
// one line naming the option with a hint at --help (exit 2), never the whole help, a run
// that cannot end or a failure found only after the run.
TEST(CommandLine, ABadCommandLineIsOneLineAndExitTwo) {
    // `message` is only the middle of the expected text; the loop puts "forge: " before it and the
    // hint after it.
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // The number rows fail for different reasons. 1e999 overflows a double, 1e308 fits in one but
    // is past 604800, and nan compares false with everything, so a test like v < low || v > high
    // would let it through. 12x starts with a valid number, so the whole text has to be consumed.
    // The last row needs the folder looked up while the line is read.
    const std::vector<Case> cases = {
        {{"--bogus"}, "unknown option --bogus"},
        {{"-x"}, "unknown option -x"},
        {{"--data-dir"}, "--data-dir needs a value"},
        {{"--data-dir", ""}, "--data-dir takes a folder, not an empty text"},
        {{"--data-dir="}, "--data-dir takes a folder, not an empty text"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--seconds"}, "--seconds needs a value"},
        {{"--seconds", "abc"}, "--seconds takes a number of seconds from 0 to 604800, not abc"},
        {{"--seconds", "-1"}, "--seconds takes a number of seconds from 0 to 604800, not -1"},
        {{"--seconds", "nan"}, "--seconds takes a number of seconds from 0 to 604800, not nan"},
        {{"--seconds", "inf"}, "--seconds takes a number of seconds from 0 to 604800, not inf"},
        {{"--seconds", "1e999"}, "--seconds takes a number of seconds from 0 to 604800, not 1e999"},
        {{"--seconds", "1e308"}, "--seconds takes a number of seconds from 0 to 604800, not 1e308"},
        {{"--speed", "0"}, "--speed takes a number from 0.01 to 1000, not 0"},
        {{"--speed", "1e-7"}, "--speed takes a number from 0.01 to 1000, not 1e-7"},
        {{"--speed=1e9"}, "--speed takes a number from 0.01 to 1000, not 1e9"},
        {{"--speed", "nan"}, "--speed takes a number from 0.01 to 1000, not nan"},
        {{"--speed", "infinity"}, "--speed takes a number from 0.01 to 1000, not infinity"},
        {{"--seed", "-3"}, "--seed takes a whole number, not -3"},
        {{"--seed", "12x"}, "--seed takes a whole number, not 12x"},
        {{"--size", "540"}, "--size takes WIDTHxHEIGHT, each from 90 to 8192, not 540"},
        {{"--size", "0x960"}, "--size takes WIDTHxHEIGHT, each from 90 to 8192, not 0x960"},
        {{"--size", "540x-960"}, "--size takes WIDTHxHEIGHT, each from 90 to 8192, not 540x-960"},
        {{"--size", "100000x100000"}, "--size takes WIDTHxHEIGHT, each from 90 to 8192, not 100000x100000"},
        {{"--log", "loud"}, "--log takes debug, warning or error, not loud"},
        {{"--screenshot", ""}, "--screenshot takes a file, not an empty text"},
        {{"--screenshot", "/no/such/folder/shot.png"}, "--screenshot: no folder /no/such/folder"},
    };
    for (const auto& [args, message] : cases) {
        const engine::CommandLine line = engine::ReadCommandLine(args, "forge");
        // These checks don't stop the loop, so one failing row leaves the others to run. Every row
        // needs at least one argument, since args[0] labels the failure.
        EXPECT_FALSE(line.options) << args[0];
        EXPECT_EQ(line.exitStatus, 2) << args[0];
        // Comparing the whole string also proves that there is a single line, ended by a single
        // newline.
        EXPECT_EQ(line.err, "forge: " + message + " (try forge --help)\n");
        EXPECT_EQ(line.out, "");
    }
}

TEST(CommandLine, HelpAndVersionPrintAndExitZeroAndAGoodLineRuns) {
    for (const char* help : {"--help", "-h"}) {
        const engine::CommandLine line = engine::ReadCommandLine({help}, "forge");
        // Exit status 0 comes without options here, so a caller has to look at `options`, not at
        // the status, to decide whether to run.
        EXPECT_FALSE(line.options);
        EXPECT_EQ(line.exitStatus, 0);
        EXPECT_EQ(line.out, engine::AppOptionsHelp("forge"));
    }
    const engine::CommandLine version = engine::ReadCommandLine({"--version"}, "forge");
    EXPECT_FALSE(version.options);
    EXPECT_EQ(version.exitStatus, 0);
    // Only the start is compared, so a new version number doesn't break the test.
    EXPECT_TRUE(version.out.starts_with("forge ")) << version.out;
    EXPECT_TRUE(version.err.empty());

    // A bare file name has no folder part. The folder check that refuses /no/such/folder/shot.png
    // must let this one pass.
    const engine::CommandLine run = engine::ReadCommandLine({"--headless", "--screenshot=shot.png"}, "forge");
    ASSERT_TRUE(run.options) << run.err;
    EXPECT_EQ(run.options->screenshot, "shot.png") << "a file in the current folder";
}

}  // namespace
