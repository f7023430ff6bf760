/*
 * Drives a countdown timer through physics steps, restarts and damaged saves, and checks when its
 * callback runs. Forge() builds the timer under one fixed name, so a call after Restart picks up
 * what the earlier timer left in the secure store as ActiveForge and StartTimeForge. While the
 * game runs, time passes through Steps; across a restart it comes from the clock. The callback
 * counts into ends, which is the main evidence the tests read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "TimerFixture.h"
#include "economy/timer/TimerFunc.h"
#include "support/LogCapture.h"

using Korvel::Tool::Timer::TimerFunc;

class TimerFuncTest : public TimerFixture {
protected:
    // ends may rise inside this call: SetInformation resumes a saved run and calls back at once if
    // the delay has already been passed. A test that counts from zero after a restart must clear
    // ends first.
    TimerFunc& Forge() {
        TimerFunc& timer = Add<TimerFunc>("Forge");
        timer.SetInformation(60, [this] { ++ends; });
        return timer;
    }
    // Physics steps until the first end (60 s are 3000 steps, give or take the float sum).
    int StepsToEnd() {
        int steps = 0;
        // Returns 0 if ends is already above zero. The cap of 4000 turns a timer that does not end
        // into a wrong count instead of an endless loop.
        while (ends == 0 && steps < 4000) {
            Steps(1);
            ++steps;
        }
        return steps;
    }
    int ends = 0;
};

TEST_F(TimerFuncTest, StartSavesTheStateAndCountsToTheEnd) {
    TimerFunc& timer = Forge();
    EXPECT_FALSE(timer.active);
    timer.StartTimer();
    EXPECT_TRUE(timer.activeSaved());
    EXPECT_FALSE(timer.Ready());
    EXPECT_DOUBLE_EQ(timer.startTimeSaved(), clock.Now().SecondsSinceEpoch());
    EXPECT_FLOAT_EQ(timer.scale(), 0);
    EXPECT_FALSE(timer.IsEnd());

    // At 0.02 s a step this is 59.8 s, so scale is about 0.997 and some ten steps are left.
    Steps(2990);
    EXPECT_EQ(ends, 0);
    EXPECT_GT(timer.scale(), 0.99f);
    EXPECT_NEAR(StepsToEnd(), 10, 1);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(timer.Ready());
    EXPECT_TRUE(timer.IsEnd());
    EXPECT_FLOAT_EQ(timer.scale(), 1);
}

TEST_F(TimerFuncTest, AnEndedTimerEndsAgainEveryStepUntilReset) {
    TimerFunc& timer = Forge();
    timer.StartTimer();
    EXPECT_NEAR(StepsToEnd(), 3000, 1);
    ASSERT_EQ(ends, 1);
    EXPECT_TRUE(timer.active);
    const float remind = timer.timeRemind;
    // The first end is already counted, so five more steps make 6. timeRemind goes on falling
    // while scale stays at 1.
    Steps(5);
    EXPECT_EQ(ends, 6);
    EXPECT_LT(timer.timeRemind, remind);
    EXPECT_FLOAT_EQ(timer.scale(), 1);

    timer.ResetData();
    EXPECT_FALSE(timer.active);
    EXPECT_FALSE(timer.activeSaved());
    EXPECT_FALSE(timer.Ready());
    Steps(5);
    EXPECT_EQ(ends, 6);
}

TEST_F(TimerFuncTest, SkipEndsAtOnceAndLeavesTheRemainingTime) {
    TimerFunc& timer = Forge();
    timer.StartTimer();
    Steps(500);
    const float remind = timer.timeRemind;
    // 500 steps are 10 s, so about 50 s remain; End() calls back without touching them.
    timer.End();
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(timer.Ready());
    EXPECT_FLOAT_EQ(timer.timeRemind, remind);
}

// Each case restarts the game `later` seconds after StartTimer; the start may lie off a
// whole second, so the saved seconds since 0001 hold a fraction.
TEST_F(TimerFuncTest, RestartResumesWithTheWallClockTimeThatPassed) {
    struct Case {
        double later;
        int64_t startFraction;  // 100 ns ticks past the second
        float remind;
        bool endsAtOnce;
    };
    // Elapsed time counts in whole seconds: 59.9 becomes 59 and leaves 1, not 0.1. Loading ends
    // the timer only past the delay: 60 leaves 0 for the next step, 61 ends at once.
    const std::vector<Case> cases = {
        {0, 0, 60, false},         {30, 0, 30, false},        {60, 0, 0, false},  // not ended yet: the next
                                                                                  // physics step ends it
        {60, 1'234'567, 0, false}, {60, 9'999'999, 0, false}, {59.9, 0, 1, false}, {61, 0, 0, true},
        {-100, 0, 60, false},  // clock set back: the whole delay, never more
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("restart " + std::to_string(c.later) + " s later, start fraction " +
                     std::to_string(c.startFraction));
        const engine::LocalDateTime now = clock.Now();
        // The old fraction is cut first because the 59.9 s case leaves the clock off a whole
        // second. A double near 6.4e10 seconds moves in steps of about 8 microseconds, so the
        // saved start gets rounded, and exactly 60 s must still not count as more.
        clock.Set({now.ticks - now.ticks % engine::LocalDateTime::TicksPerSecond + c.startFraction,
                   now.offsetMinutes});
        Forge().StartTimer();
        Restart(c.later);

        ends = 0;
        TimerFunc& timer = Forge();
        EXPECT_TRUE(timer.active);
        EXPECT_EQ(ends, c.endsAtOnce ? 1 : 0);
        EXPECT_EQ(timer.Ready(), c.endsAtOnce);
        if (!c.endsAtOnce) {
            EXPECT_FLOAT_EQ(timer.timeRemind, c.remind);
        }
        if (c.remind == 0 || c.endsAtOnce) {
            Steps(1);
            // A timer that ended on loading ends again with this step, hence 2.
            EXPECT_EQ(ends, c.endsAtOnce ? 2 : 1);
            EXPECT_TRUE(timer.Ready());
        }
        timer.ResetData();
        clock.Advance(1000);
    }
}

TEST_F(TimerFuncTest, AnEndNotConsumedSurvivesARestartAndResetDoesToo) {
    Forge().StartTimer();
    StepsToEnd();
    // 65 s exceed the delay from the saved start, so loading calls back again and ends goes from 1
    // to 2.
    Restart(65);
    TimerFunc& ended = Forge();
    EXPECT_EQ(ends, 2);
    EXPECT_TRUE(ended.Ready());
    ended.ResetData();
    Restart(5);
    TimerFunc& idle = Forge();
    EXPECT_FALSE(idle.active);
    EXPECT_FALSE(idle.Ready());
    Steps(10);
    EXPECT_EQ(ends, 2);
}

TEST_F(TimerFuncTest, ASkippedWaitStaysReadyAcrossARestart) {
    TimerFunc& waiting = Forge();
    waiting.StartTimer();
    waiting.End();
    Restart(5);
    TimerFunc& timer = Forge();
    EXPECT_TRUE(timer.Ready());
    EXPECT_FLOAT_EQ(timer.timeRemind, 55);
}

TEST_F(TimerFuncTest, AnUnreadableStartTimeRestartsTheWait) {
    enum class Damage { Missing, NotANumber, Infinite };
    for (Damage damage : {Damage::Missing, Damage::NotANumber, Damage::Infinite}) {
        SCOPED_TRACE(static_cast<int>(damage));
        Forge().StartTimer();
        // The 30 s tell the outcomes apart: a start time still in use would leave 30, a restarted
        // wait leaves 60.
        Restart(30);
        if (damage == Damage::Missing) secure->DeleteKey("StartTimeForge");
        if (damage == Damage::NotANumber) secure->SetDouble("StartTimeForge", std::nan(""));
        if (damage == Damage::Infinite)
            secure->SetDouble("StartTimeForge", std::numeric_limits<double>::infinity());
        LogCapture log;
        ends = 0;
        TimerFunc& timer = Forge();
        EXPECT_EQ(log.errors.size(), 1u);
        EXPECT_EQ(ends, 0);
        EXPECT_TRUE(timer.active);
        EXPECT_FLOAT_EQ(timer.timeRemind, 60);
        EXPECT_DOUBLE_EQ(timer.startTimeSaved(), clock.Now().SecondsSinceEpoch());
        timer.ResetData();
    }
}

TEST_F(TimerFuncTest, ExtremeStartTimesSaturateInsteadOfOverflowing) {
    secure->SetBool("ActiveForge", true);
    secure->SetDouble("StartTimeForge", 1);  // 0001-01-01: ended long ago
    EXPECT_TRUE(Forge().Ready());
    EXPECT_EQ(ends, 1);

    secure->SetBool("ActiveAhead", true);
    // In 100 ns ticks this would be 1e22, beyond a 64-bit integer. The elapsed time is negative,
    // so the whole delay remains.
    secure->SetDouble("StartTimeAhead", 1e15);  // tens of millions of years ahead
    TimerFunc& ahead = Add<TimerFunc>("Ahead");
    ahead.SetInformation(60, [this] { ++ends; });
    EXPECT_EQ(ends, 1);
    EXPECT_FLOAT_EQ(ahead.timeRemind, 60);
}

TEST_F(TimerFuncTest, WithoutASecureStoreItCountsInMemoryAndLogsOnce) {
    scene->SetService<engine::SecureStore>(nullptr);
    LogCapture log;
    TimerFunc& timer = Forge();
    timer.StartTimer();
    Steps(3010);
    EXPECT_GE(ends, 1);
    EXPECT_FALSE(timer.Ready());
    EXPECT_EQ(log.errors.size(), 1u);
}

TEST_F(TimerFuncTest, AZeroDelayHasNoNanProgress) {
    TimerFunc& timer = Add<TimerFunc>("Instant");
    timer.SetInformation(0, [this] { ++ends; });
    timer.StartTimer();
    // Progress as a share of the delay would be 0 / 0 here, so a zero delay has to report 1.
    EXPECT_FLOAT_EQ(timer.scale(), 1);
    Steps(1);
    EXPECT_EQ(ends, 1);
}
