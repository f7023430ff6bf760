/*
 * Feeds timed flush results to a FlushFailureLog and checks which lines it writes. Times are
 * passed in as plain seconds, so a minute of failures is played through without waiting. A table
 * of runs drives one parameterised test, and a separate test covers the message on recovery.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/store/FlushFailureLog.h"
#include "support/LogCapture.h"

namespace {

// A run of flushes at given times (seconds), failing or not, and the error lines it must log.
struct Run {
    const char* name;
    std::vector<std::pair<double, bool>> flushes;  // time, succeeded
    std::vector<std::string> expectedErrors;       // each a part of the line, in order
};

const char* const First = "the plain store cannot be written (disk full)";

// In the third run the line at 60 counts the failures at 2 and 60, so 2. The next minute is
// measured from that line: 62 and 119 stay silent, and the line at 120 counts all three. A success
// resets this, so the next failure is logged at once.
const Run runs[] = {
    {"OneFailure", {{0, false}}, {First}},
    {"EveryTwoSecondsForAMinuteLogsOnce", {{0, false}, {2, false}, {30, false}, {58, false}}, {First}},
    {"ThenOnceAMinuteWithTheCount",
     {{0, false}, {2, false}, {60, false}, {62, false}, {119, false}, {120, false}},
     {First, "2 more failed flushes", "3 more failed flushes"}},
    {"ASuccessStartsOver", {{0, false}, {2, true}, {4, false}}, {First, First}},
    {"SuccessesAloneLogNothing", {{0, true}, {2, true}}, {}},
};

class FlushFailureLogRuns : public testing::TestWithParam<Run> {};

TEST_P(FlushFailureLogRuns, LogsTheFirstFailureThenAtMostOnceAMinute) {
    LogCapture log;
    engine::FlushFailureLog failures("the plain store");
    for (const auto& [time, succeeded] : GetParam().flushes) {
        if (succeeded)
            failures.Succeeded();
        else
            failures.Failed(time, "disk full");
    }
    const auto& expected = GetParam().expectedErrors;
    // Stops on a wrong count, because the loop below indexes log.errors by the expected size.
    ASSERT_EQ(log.errors.size(), expected.size()) << testing::PrintToString(log.errors);
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NE(log.errors[i].find(expected[i]), std::string::npos) << log.errors[i];
}

// The run names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Each, FlushFailureLogRuns, testing::ValuesIn(runs),
                         [](const testing::TestParamInfo<Run>& info) { return std::string(info.param.name); });

TEST(FlushFailureLog, ASuccessAfterFailuresIsReportedOnce) {
    LogCapture log;
    engine::FlushFailureLog failures("the secure store");
    failures.Failed(0, "disk full");
    failures.Failed(2, "disk full");
    // The count of 2 includes the first failure, which already had its own line. The second
    // success has no failures before it and adds nothing.
    failures.Succeeded();
    failures.Succeeded();
    EXPECT_EQ(log.Count("Store: the secure store written again after 2 failed flushes"), 1);
}

}  // namespace
