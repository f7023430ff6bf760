#pragma once

namespace engine {
class Scene;
}

/// The first scene: only the save object "Data", whose first use reads the blob and then
/// loads the game scene.
inline constexpr const char* StartupSceneName = "Startup";
void BuildStartupScene(engine::Scene& scene);
