#pragma once
#include "platform/physics/LayerMatrix.h"
#include "platform/physics/PhysicsLayers.h"

// The layers of the physics tests, named and set up as a game sets its own: the dead
// ("Off") touch nothing.
struct TestLayers {
    static constexpr int EnemyRange = 1;
    static constexpr int EnemyMellie = 2;
    static constexpr int FriendMellie = 3;
    static constexpr int Off = 4;

    static void Apply(engine::LayerMatrix& matrix) {
        engine::PhysicsLayers::SetName(EnemyRange, "EnemyRange");
        engine::PhysicsLayers::SetName(EnemyMellie, "EnemyMellie");
        engine::PhysicsLayers::SetName(FriendMellie, "FriendMellie");
        engine::PhysicsLayers::SetName(Off, "Off");
        matrix.SetCollisions(Off, false);
    }
};
