#pragma once
#include <string>

#include "platform/core/Ref.h"

namespace engine {
class GameObject;
}
class UiKit;

/// The look of a projectile, built under the projectile template's object: the visual
/// child that the flight turns along its motion and lifts along the arc.
/// Kinds: "arrow" (arcing arrow, crossbow bolt), "shot" (homing musket ball / magic shot),
/// "shell" (cannon shell, mortar).
struct ProjectileLook {
    engine::Ref<engine::GameObject> arrow;  ///< the visual child

    static ProjectileLook Build(engine::GameObject& projectile, const UiKit& kit, const std::string& kind);
};
