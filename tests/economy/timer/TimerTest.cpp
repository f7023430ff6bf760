/*
 * Drives periodic timers through first start, play, restart and damaged saves, checking what they
 * fire, how long is left and what they store. The vector of recorded firings belongs to the test
 * and outlives a restart, but the scene's components do not, so a test adds its timer again and
 * calls Init after Restart or Launch. The saved time sits in the save blob under "OldTime" plus
 * the object's name, so timers of one name share a record. Time missed between runs comes from the
 * fake wall clock, running time from physics steps.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "TimerFixture.h"
#include "economy/timer/Timer.h"
#include "economy/timer/TimerLoop.h"
#include "platform/json/JsonDateTime.h"
#include "support/LogCapture.h"

using Korvel::Tool::Timer::PeriodicTimer;
using Korvel::Tool::Timer::Timer;
using Korvel::Tool::Timer::TimerLoop;

namespace {

std::string Quoted(const engine::LocalDateTime& t) {
    return "\"" + engine::FormatIsoDateTime(t) + "\"";
}

}  // namespace

class TimerTest : public TimerFixture {
protected:
    // Each number recorded is the count of whole periods handed over in one call, so {2} means one
    // call for two periods, not two calls.
    engine::Callback<int> Record() {
        return [this](int n) { calls.push_back(n); };
    }
    std::vector<int> calls;
};

TEST(OldTimeText, IsTheQuotedIsoTextWithFractionAndOffset) {
    // 1,200,000 ticks are 0.12 s, whose trailing zeros are dropped, and an offset of 210 minutes
    // prints as +03:30. The second text needs all seven digits, so parsing it must give back the
    // exact value.
    const auto t = engine::LocalDateTime::FromFields(2024, 3, 1, 18, 5, 9, 1'200'000, 210);
    EXPECT_EQ(PeriodicTimer::OldTimeText(t), "\"2024-03-01T18:05:09.12+03:30\"");
    const auto seven = engine::LocalDateTime::FromFields(2024, 3, 1, 18, 5, 9, 1'234'567, -300);
    EXPECT_EQ(PeriodicTimer::OldTimeText(seven), "\"2024-03-01T18:05:09.1234567-05:00\"");
    EXPECT_EQ(PeriodicTimer::ParseOldTime(PeriodicTimer::OldTimeText(seven)), seven);
}

TEST_F(TimerTest, FirstStartSavesNowAndWaitsAWholePeriod) {
    Timer& timer = Add<Timer>("Mine");
    timer.Init(Record(), 60);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(timer.active);
    EXPECT_FLOAT_EQ(timer.timeRemind, 60);
    EXPECT_EQ(Saved("OldTimeMine"), "\"2024-03-01T12:00:00+03:30\"");
}

// Each case restarts the game `later` seconds after the timer's last firing; a clock set
// back gives a negative figure.
TEST_F(TimerTest, RestartCatchesUpTheWholePeriodsMissed) {
    struct Case {
        double later;
        std::vector<int> calls;
        float remind;
        bool oldTimeMoves;
    };
    // For 150 s, 150 / 60 gives 2 periods with 30 s over, so 60 - 30 remain. At 60.5 s the time
    // left is 60, not 59.5, because the fraction of a second is dropped. A week and one second is
    // 604,801 s: 10,080 periods with 1 s over.
    const std::vector<Case> cases = {
        {150, {2}, 30, true},  // the partial 30 s stay in memory only
        {59, {}, 1, false},    {60, {1}, 60, true}, {60.5, {1}, 60, true}, {7 * 86400 + 1, {10080}, 59, true},
        {-150, {}, 60, false},  // clock set back: nothing fires, never more than a period
        {-30, {}, 60, false},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE("restart " + std::to_string(c.later) + " s later");
        const std::string name = "Producer" + std::to_string(i);
        Add<Timer>(name).Init(Record(), 60);
        const std::string firstStart = Saved("OldTime" + name);
        Restart(c.later);

        calls.clear();
        Timer& timer = Add<Timer>(name);
        timer.Init(Record(), 60);
        EXPECT_EQ(calls, c.calls);
        EXPECT_FLOAT_EQ(timer.timeRemind, c.remind);
        EXPECT_FLOAT_EQ(timer.timeRemindReverce(), 60 - c.remind);
        EXPECT_TRUE(timer.active);
        // The saved time moves when something fired. Otherwise it must stay, or a player who
        // restarts every 59 s would never complete a period.
        EXPECT_EQ(Saved("OldTime" + name), c.oldTimeMoves ? Quoted(clock.Now()) : firstStart);
    }
}

TEST_F(TimerTest, AChangeOfUtcOffsetBetweenRunsIsNoJump) {
    Add<Timer>("Mine").Init(Record(), 60);
    Quit();
    // An hour later on the local clock, an hour further east: 150 s have really passed.
    const engine::LocalDateTime before = clock.Now();
    // The local clock gains 3,750 s and the offset 3,600 s, so 150 s pass in UTC: 2 periods with
    // 30 s over. Comparing local times alone would give 62 periods.
    clock.Set(
        {before.ticks + (3600 + 150) * engine::LocalDateTime::TicksPerSecond, before.offsetMinutes + 60});
    Launch();
    Timer& timer = Add<Timer>("Mine");
    timer.Init(Record(), 60);
    EXPECT_EQ(calls, std::vector<int>{2});
    EXPECT_FLOAT_EQ(timer.timeRemind, 30);
}

TEST_F(TimerTest, CountsInPhysicsStepsAndFiresOncePerPeriod) {
    Timer& timer = Add<Timer>("Mine");
    timer.Init(Record(), 2);  // 100 physics steps
    clock.Advance(1000);      // the wall clock does not count while running
    Steps(99);
    EXPECT_TRUE(calls.empty());
    EXPECT_NEAR(timer.timeRemind, 0.02f, 1e-4);
    // Float rounding may delay the firing from step 100 to step 101, so three steps are taken
    // together. The time left is then about 1.96 or 1.98, and the tolerance admits both.
    Steps(3);
    ASSERT_EQ(calls, std::vector<int>{1});
    EXPECT_NEAR(timer.timeRemind, 1.97f, 0.035f);  // a new whole period, less a step or two
    EXPECT_EQ(Saved("OldTimeMine"), Quoted(clock.Now()));
    Steps(100);
    EXPECT_EQ(calls, (std::vector<int>{1, 1}));
}

TEST_F(TimerTest, InitReplacesTheCallbackAndAddedHandlersJoinIt) {
    std::vector<int> first;
    Timer& timer = Add<Timer>("Mine");
    timer.Init([&](int n) { first.push_back(n); }, 60);
    timer.Init(Record(), 60);
    std::vector<int> added;
    const engine::Callback<int> extra = [&](int n) { added.push_back(n); };
    timer.a_EndTimer += extra;
    timer.RunFunction(3);
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(calls, std::vector<int>{3});
    EXPECT_EQ(added, std::vector<int>{3});
    timer.a_EndTimer -= extra;
    timer.RunFunction(1);
    EXPECT_EQ(added, std::vector<int>{3});
}

TEST_F(TimerTest, ResetTimeRestartsThePeriodFromNow) {
    LogCapture log;
    Timer& timer = Add<Timer>("Wheel");
    timer.Init(Record(), 60);
    Steps(1000);  // 20 s
    clock.Advance(20);
    // The steps have left 40 s. The reset puts back the full 60 and stores the current time
    // without firing, so the 20 s already waited are dropped.
    timer.ResetTime();
    EXPECT_TRUE(log.Has("Reset"));
    EXPECT_FLOAT_EQ(timer.timeRemind, 60);
    EXPECT_EQ(Saved("OldTimeWheel"), Quoted(clock.Now()));
    EXPECT_TRUE(calls.empty());
}

TEST_F(TimerTest, DamagedOldTimeIsKeptLoggedAndStartsAsFirstRun) {
    const std::vector<std::string> damaged = {
        "garbage",
        "2024-03-01T12:00:00+03:30",               // not quoted
        "\"2024-03-01T12:00:00\"",                 // no offset
        "\"2024-02-30T12:00:00+03:30\"",           // no such day
        "\"2024-03-01T12:00:00.12345678+03:30\"",  // eight fraction digits
        "12345",
        "[\"2024-03-01T12:00:00+03:30\"]",
        "\"2024-03-01T12:00:00+03:30",  // cut short
    };
    for (size_t i = 0; i < damaged.size(); ++i) {
        SCOPED_TRACE(damaged[i]);
        const std::string name = "Producer" + std::to_string(i);
        blob().SetString("OldTime" + name, damaged[i]);
        LogCapture log;
        calls.clear();
        Timer& timer = Add<Timer>(name);
        timer.Init(Record(), 60);
        // One error is logged, the damaged text is copied unchanged to its own key, and the
        // current time replaces it, so the next start finds a readable record.
        EXPECT_EQ(log.errors.size(), 1u);
        EXPECT_TRUE(calls.empty());
        EXPECT_FLOAT_EQ(timer.timeRemind, 60);
        EXPECT_EQ(Saved("OldTimeDamaged" + name), damaged[i]);
        EXPECT_EQ(Saved("OldTime" + name), Quoted(clock.Now()));
    }
}

TEST_F(TimerTest, ALaterDamageKeepsTheFirstBackup) {
    blob().SetString("OldTimeMine", "first damage");
    Add<Timer>("Mine").Init(Record(), 60);
    blob().SetString("OldTimeMine", "second damage");
    LogCapture log;
    Add<Timer>("Mine").Init(Record(), 60);
    EXPECT_EQ(Saved("OldTimeDamagedMine"), "first damage");
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("earlier damaged text"), std::string::npos);
}

TEST_F(TimerTest, ExtremeSavedTimesSaturateInsteadOfOverflowing) {
    blob().SetString("OldTimeAncient", "\"0001-01-01T00:00:00+00:00\"");
    Timer& ancient = Add<Timer>("Ancient");
    ancient.Init(Record(), 1);
    // Roughly 63.8 billion seconds lie between year 1 and 2024, far above INT_MAX, so with a 1 s
    // period the count has to be clamped to fit the callback's int.
    EXPECT_EQ(calls, std::vector<int>{INT_MAX});
    EXPECT_GE(ancient.timeRemind, 0);
    EXPECT_LE(ancient.timeRemind, 1);

    calls.clear();
    // At offset -14:00 this local time falls past the year 9999 in UTC. The elapsed time is
    // negative, so it is handled like a clock set back: a full period to wait and the saved text
    // untouched.
    blob().SetString("OldTimeFuture", "\"9999-12-31T23:59:59.9999999-14:00\"");
    Timer& future = Add<Timer>("Future");
    future.Init(Record(), 1);
    EXPECT_TRUE(calls.empty());
    EXPECT_FLOAT_EQ(future.timeRemind, 1);
    EXPECT_EQ(Saved("OldTimeFuture"), "\"9999-12-31T23:59:59.9999999-14:00\"");
}

TEST_F(TimerTest, APeriodBelowOneSecondIsRefused) {
    for (int period : {0, -5}) {
        LogCapture log;
        Timer& timer = Add<Timer>("Broken" + std::to_string(period));
        timer.Init(Record(), period);
        EXPECT_FALSE(timer.active);
        EXPECT_EQ(log.errors.size(), 1u);
    }
    TimerLoop& loop = Add<TimerLoop>("BrokenLoop");
    loop.period = 0;
    loop.Init(Record());
    EXPECT_FALSE(loop.active);
    Steps(10);
    EXPECT_TRUE(calls.empty());
}

TEST_F(TimerTest, TimerLoopUsesItsSetPeriodAcrossARestart) {
    Add<TimerLoop>("Spin").Init(Record());  // authored default, 60 s
    Restart(250);
    TimerLoop& loop = Add<TimerLoop>("Spin");
    // The period must be set before Init, which does the catching up. 250 s hold 2 periods of 120
    // with 10 s over, leaving 110; the default of 60 would have reported 4.
    loop.SetInformation(120);
    loop.Init(Record());
    EXPECT_EQ(calls, std::vector<int>{2});
    EXPECT_FLOAT_EQ(loop.timeRemind, 110);
}

// Right to left or not, the text is in logical order: the bidi engine draws it as read.
TEST_F(TimerTest, RemainingTimeTextReadsHoursFirstWhateverForceRtl) {
    Timer& timer = Add<Timer>("Mine");
    timer.Init(Record(), 7200);
    timer.timeRemind = 3725;
    EXPECT_EQ(timer.TimeRemindStr(), "01:02:05");
    timer.ForceRtl = false;
    EXPECT_EQ(timer.TimeRemindStr(), "01:02:05");
}
