/*
 * Gives the battle's physics layers their names and switches off collisions for the layer of the
 * dead in one scene's matrix.
 */
#include "battle/BattleLayers.h"

#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/PhysicsSystem.h"

void BattleLayers::Apply(engine::Scene& scene) {
    using engine::PhysicsLayers;
    PhysicsLayers::SetName(EnemyRange, "EnemyRange");
    PhysicsLayers::SetName(EnemyMellie, "EnemyMellie");
    PhysicsLayers::SetName(FriendMellie, "FriendMellie");
    PhysicsLayers::SetName(Off, "Off");
    // Only this layer's entry changes; the other three are named but keep the matrix as it was.
    engine::PhysicsSystem::Of(scene).layerMatrix().SetCollisions(Off, false);
}
