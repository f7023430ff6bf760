#pragma once

namespace engine {
class Scene;
}

/// The battle's physics layers (GameObject::layer), named for the whole program and set up
/// in a scene's layer matrix by Apply: the dead ("Off") touch nothing.
struct BattleLayers {
    static constexpr int EnemyRange = 1;    ///< ranged characters of either side
    static constexpr int EnemyMellie = 2;   ///< melee enemies
    static constexpr int FriendMellie = 3;  ///< the melee hero
    static constexpr int Off = 4;           ///< the dead: touch nothing

    /// Names the layers and sets `scene`'s layer matrix; BattleSystem does it on first use.
    static void Apply(engine::Scene& scene);
};
