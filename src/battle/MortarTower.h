#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace engine {
class CircleCollider2D;
class GameObject;
}  // namespace engine

/// A stand-alone tower that fires shells at a fixed aim point and reloads only after the
/// player taps it.
class MortarTower : public engine::Component {
public:
    enum class State : int32_t { Idle = 0, Find = 1, Rotating = 2, Reloading = 3, Fire = 4 };

    State state = State::Reloading;
    engine::Ref<engine::GameObject> target;  ///< aim point
    std::string gun;                         ///< shell template (prefab name)
    float fireRate = 3;
    float timer = 0;
    engine::Ref<engine::CircleCollider2D> collider;
    engine::Vec2 cashPos;
    bool click = false;
    /// The shell's damage and side (a tower fights for the hero).
    double shellDamage = 20;

    void Awake() override;
    void LateUpdate() override;
};
