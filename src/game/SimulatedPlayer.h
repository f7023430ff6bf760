#pragma once
#include "game/Simulator.h"

namespace engine {
class Scene;
}

/// What a player model does in a running game, one decision at a time, through the game's
/// own buttons and the operations they call: strike the anvil, wear an offered item that
/// raises the power and sell the rest, pay the forge's level-up and apply it, claim a
/// finished daily mission, collect the generators, buy hammers with coins in the shop,
/// switch auto-craft on.
class SimulatedPlayer {
public:
    explicit SimulatedPlayer(PlayerModel model) : model_(model) {}

    /// One look at the screen and at most one action; the idle model never acts.
    void Act(engine::Scene& scene);
    /// Whether the game offers anything to forge, collect or spend right now (a strike
    /// under way counts: the player watches it).
    static bool HasSomethingToDo(engine::Scene& scene);

private:
    PlayerModel model_;
};
