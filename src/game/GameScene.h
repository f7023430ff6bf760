#pragma once

namespace engine {
class Scene;
}

/// Registers the builders of the start-up scene and the game scene.
void RegisterGameScenes(engine::Scene& scene);
