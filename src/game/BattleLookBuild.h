#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine
struct GameServices;

/// The battle's look in the scene: the stage backdrops, heads and effect templates, the
/// effect pools and the camera shake (both registered with the start-up), and the current
/// stage's backdrop on the battlefield. Call after the camera and the battlefield exist and
/// before the GameManager.
void BuildBattleLook(engine::Scene& scene, GameServices& services, engine::GameObject& battlefield,
                     engine::GameObject& camera);
