#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine
class MainMenu;
struct GameServices;

/// The economy around the forge: the generators and their page, the daily missions, the
/// achievements, the prize wheel and the away panel, their buttons on the main menu and
/// battle pages, and the game's events that count toward missions and achievements.
void BuildEconomy(engine::Scene& scene, GameServices& services, engine::GameObject& canvas, MainMenu& menu);
