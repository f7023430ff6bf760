#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine
class MainMenu;
class UiKit;
struct GameServices;

/// The upgrade page and what it opens: the base map (its buildings and two landmarks, the
/// castle for the upgrade list and the gate for the dungeons) inside the page, and the
/// dialogs over the menu (building page, upgrade list, dungeon list and level browser, the
/// merge feature's panel). Call while building the canvas, before the bubbles.
void BuildUpgradeScreens(engine::GameObject& canvas, const UiKit& kit, GameServices& services,
                         MainMenu& menu);

/// The dungeons' controller on the battle's calls, the merge feature on the menu's button,
/// and the hero taking the upgrades. Call after the battle and the screens exist.
void BuildUpgrades(engine::Scene& scene, GameServices& services);
