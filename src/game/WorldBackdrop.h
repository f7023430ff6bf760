#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine
class UiKit;

/// The world behind the menus: the battlefield's root around the origin (the battle
/// paints each stage's backdrop into it) and the painted map view where the camera rig
/// moves for the upgrade page. Sprites come from the baked atlas, tinted from the
/// palette. Returns the battlefield's root (the main-menu backdrop).
engine::GameObject& BuildWorldBackdrop(engine::Scene& scene, const UiKit& kit);
