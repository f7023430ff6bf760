/*
 * Raises a game event on the given scene's own channel.
 */
#include "core/GameEvents.h"

#include "platform/core/Scene.h"

namespace Korvel {

void GameEvents::Report(engine::Scene& scene, GameEvent event) {
    scene.Statics<GameEvents>().happened.Invoke(event);
}

}  // namespace Korvel
