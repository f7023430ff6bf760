#pragma once

namespace engine {
class Scene;
}
struct GameServices;

/// Registers the builders of the start-up scene and the game scene.
void RegisterGameScenes(engine::Scene& scene, GameServices& services);
