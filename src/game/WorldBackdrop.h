#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine
class UiKit;

/// The painted world behind the menus: the battlefield (sky, far hills, ground, the
/// player's castle and the enemy's tower) around the origin, and the map view where the
/// camera rig moves for the upgrade page. Sprites come from the baked atlas,
/// tinted from the palette. Returns the battlefield's root (the main-menu backdrop).
engine::GameObject& BuildWorldBackdrop(engine::Scene& scene, const UiKit& kit);
