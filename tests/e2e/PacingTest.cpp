// Short runs of the balance simulator that hold the game's pacing: the figures a new
// player meets in the first minutes, the idle player's defeats, and the returning
// player's week.
#include <gtest/gtest.h>

#include "game/Simulator.h"

namespace {

SimulationResult Simulated(PlayerModel model, int days, double visitMinutes = 0) {
    SimulationOptions options;
    options.model = model;
    options.days = days;
    options.visitMinutes = visitMinutes;
    std::string error;
    std::optional<SimulationResult> result = Simulate(options, error);
    EXPECT_TRUE(result) << error;
    return result ? *result : SimulationResult{};
}

TEST(PacingTest, AnActivePlayersFirstMinutes) {
    const SimulationResult run = Simulated(PlayerModel::Active, 1, 12);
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
    const SimulationResult run = Simulated(PlayerModel::Idle, 1, 10);
    EXPECT_GT(run.defeats, 0);
    EXPECT_LE(run.mostDefeatsInARow, 3);
    EXPECT_LT(run.firstStrikeSeconds, 0);  // it never touched the anvil
}

TEST(PacingTest, APlayerReturningThreeTimesADayOpensEveryLockWithinAWeek) {
    const SimulationResult run = Simulated(PlayerModel::Returning, 7);
    ASSERT_EQ(run.rows.size(), 22u);  // the first visit's first minute, then each visit's end
    EXPECT_GE(run.allLocksDay, 1);
    EXPECT_LE(run.allLocksDay, 7);
    EXPECT_EQ(run.rows.back().locksOpened, run.locksTotal);
    EXPECT_NEAR(run.rows.back().playedMinutes, 7 * 3 * 5, 0.1);
}

}  // namespace
