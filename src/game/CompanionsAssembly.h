#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine
struct GameServices;

/// Builds the companions into the game scene: the power manager (on "PowerUpManager", at
/// the world's origin, where its effects spawn) with its screens and the battle buttons
/// on the menu's power bar, the pet manager ("PetManager") and its screen, and the card
/// page's controller; links them to the forge (the selected powers' bonuses, the cards'
/// totals), the battle (restarts, the hero and enemies) and the start-up. Call it after
/// the forge and the battle are built and before the GameManager is created.
void BuildCompanions(engine::Scene& scene, GameServices& services, engine::GameObject& canvas);
