#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine
struct GameServices;

/// The campaign battle in the scene: the templates dressed by the battle's look, both
/// sides and the controller on the battlefield, the campaign (LevelManager) driving them,
/// the effects, bars, stains, HUD counter, menu title and locks connected, and the hero's
/// equipment taken from the forge when it is in the scene (the starting weapon otherwise).
/// Call after the battlefield, its look and the canvas exist and before the GameManager.
void BuildBattle(engine::Scene& scene, GameServices& services, engine::GameObject& battlefield);
