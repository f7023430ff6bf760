#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/numeric/BigDouble.h"

/// How a simulated player plays. Each model keeps the same daily visits for every day;
/// between visits the game is closed and its clock moves on.
enum class PlayerModel {
    Idle,       ///< one hour a day with the game open, never touching it
    Active,     ///< one hour a day forging, wearing what is better, selling the rest, upgrading
    AutoCraft,  ///< one hour a day, auto-craft on (better items worn on their own), upgrading
    Returning,  ///< three five-minute visits a day (08:00, 13:00, 20:00), playing as the active one
};

std::optional<PlayerModel> ParsePlayerModel(const std::string& name);
std::string PlayerModelName(PlayerModel model);
std::vector<PlayerModel> AllPlayerModels();

struct SimulationOptions {
    PlayerModel model = PlayerModel::Active;
    int days = 7;
    uint64_t seed = 1;
    /// The data folder of the simulated device; empty: a fresh temporary folder, removed after.
    std::string dataDir;
    /// Minutes each visit lasts; 0: the model's own (short runs for tests).
    double visitMinutes = 0;
    /// Ends the run after the visit in which the last lock opened (short runs for tests).
    bool stopWhenEveryLockIsOpen = false;
};

/// What the player's game shows at one check-in.
struct CheckIn {
    int day = 1;        ///< from 1
    std::string clock;  ///< local time of day, hh:mm
    double playedMinutes = 0;
    int stage = 1, level = 1;  ///< campaign place, from 1
    int furthestStage = 1, furthestLevel = 1;
    BigDouble power;
    int forgeLevel = 1;                 ///< from 1
    std::vector<BigDouble> currencies;  ///< in the order of SimulationResult::currencyNames
    int locksOpened = 0;
    double minutesWithNothingToDo = 0;  ///< summed since the first visit
};

/// The run's rows and the figures the pacing targets are about (seconds of play, -1: never).
struct SimulationResult {
    PlayerModel model = PlayerModel::Active;
    int days = 0;
    std::vector<std::string> currencyNames;  ///< the currencies shown to the player
    int locksTotal = 0;
    std::vector<CheckIn> rows;

    double firstStrikeSeconds = -1;
    double firstStageClearedSeconds = -1;
    double firstForgeLevelUpSeconds = -1;
    /// Minutes with nothing to forge, collect or spend in the first day's play.
    double firstDayMinutesWithNothingToDo = 0;
    /// The day (from 1) on which every lock was open; -1: not within the run.
    int allLocksDay = -1;
    /// The most defeats on one level without a victory on it in between.
    int mostDefeatsInARow = 0;
    int victories = 0, defeats = 0;
    double realSeconds = 0;
};

/// Plays the real game headless on its own data folder with a player model: every visit
/// starts the game on the simulated clock, plays it frame by frame (the model acting as a
/// player would, through the game's buttons and operations) and quits it as the player
/// would; the clock then moves to the next visit. `onRow` (may be empty) hears each
/// check-in as it is taken. nullopt with `error` when the game cannot start.
std::optional<SimulationResult> Simulate(
    const SimulationOptions& options, std::string& error,
    const std::function<void(const SimulationResult&, const CheckIn&)>& onRow = {});
