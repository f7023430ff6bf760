#pragma once
#include "platform/core/Event.h"

namespace engine {
class Scene;
}

namespace Korvel {

/// What the player's game does that the economy rewards (daily missions, achievements).
enum class GameEvent : int {
    Kill = 0,           ///< an enemy of a campaign battle died
    Craft = 1,          ///< the forge made an item
    Sale = 2,           ///< a forged item was sold
    LevelWon = 3,       ///< a campaign level was won
    StageWon = 4,       ///< the last level of a stage was won
    ForgeLevelUp = 5,   ///< the forge reached its next level
    AdvertWatched = 6,  ///< a rewarded video was watched to its end
    Spin = 7,           ///< the prize wheel was spun
    Collect = 8,        ///< the generators' pending amounts were collected
    MissionClaimed = 9,
};

/// The scene's channel of GameEvents: the subsystem where a thing happens reports it, the
/// economy listens. Each scene has its own (`scene.Statics<GameEvents>()`).
struct GameEvents {
    engine::Event<GameEvent> happened;

    /// Tells the listeners of `scene`.
    static void Report(engine::Scene& scene, GameEvent event);
};

}  // namespace Korvel
