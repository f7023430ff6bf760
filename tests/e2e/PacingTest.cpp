// Short runs of the balance simulator that hold the game's pacing: the figures a new
// player meets in the first minutes, the idle player's defeats, and the returning
// player's week.
#include <gtest/gtest.h>

#include <cmath>

#include "game/Simulator.h"

namespace {

SimulationResult Simulated(PlayerModel model, int days, double visitMinutes = 0,
                           bool untilEveryLock = false) {
    SimulationOptions options;
    options.model = model;
    options.days = days;
    options.visitMinutes = visitMinutes;
    options.stopWhenEveryLockIsOpen = untilEveryLock;
    std::string error;
    std::optional<SimulationResult> result = Simulate(options, error);
    EXPECT_TRUE(result) << error;
    return result ? *result : SimulationResult{};
}

TEST(PacingTest, AnActivePlayersFirstMinutes) {
    const SimulationResult run = Simulated(PlayerModel::Active, 1, 10.5);
    ASSERT_FALSE(run.rows.empty());
    EXPECT_GE(run.firstStrikeSeconds, 0);
    EXPECT_LE(run.firstStrikeSeconds, 10);
    EXPECT_GE(run.firstStageClearedSeconds, 0);
    EXPECT_LE(run.firstStageClearedSeconds, 10 * 60);
    EXPECT_GE(run.firstForgeLevelUpSeconds, 0);
    EXPECT_LE(run.firstForgeLevelUpSeconds, 20 * 60);
    EXPECT_LE(run.firstDayMinutesWithNothingToDo, 5);
    // The check-ins of the first visit, then its end.
    EXPECT_EQ(run.rows.size(), 4u);
}

TEST(PacingTest, AnIdlePlayerNeverLosesOneLevelMoreThanThreeTimesInARow) {
    // Several visits: the row of defeats outlives a restart.
    const SimulationResult run = Simulated(PlayerModel::Idle, 3, 4);
    EXPECT_GE(run.defeats, 3);
    EXPECT_LE(run.mostDefeatsInARow, 3);
    EXPECT_LT(run.firstStrikeSeconds, 0);  // it never touched the anvil
}

TEST(PacingTest, APlayerReturningThreeTimesADayOpensEveryLockWithinAWeek) {
    // The run stops once the last lock has opened.
    const SimulationResult run = Simulated(PlayerModel::Returning, 7, 0, true);
    ASSERT_FALSE(run.rows.empty());
    EXPECT_GE(run.allLocksDay, 1);
    EXPECT_LE(run.allLocksDay, 7);
    EXPECT_EQ(run.rows.back().locksOpened, run.locksTotal);
    EXPECT_EQ(run.rows.back().day, run.allLocksDay);
    // Five minutes a visit, three a day; the first visit also checks in after a minute.
    EXPECT_NEAR(std::fmod(run.rows.back().playedMinutes, 5), 0, 0.05);
    EXPECT_NEAR(run.rows[0].playedMinutes, 1, 0.01);
}

}  // namespace
