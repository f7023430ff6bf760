#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace engine {
class Animator;
}

/// Switches a fighter's body animation between walking and standing by watching how far
/// the fighter moved since the last frame, so the battle needs to say nothing about it.
/// Leaves the animator alone in any other state (the fall at death).
class FighterMotion : public engine::Component {
public:
    engine::Ref<engine::Animator> ani;

    void LateUpdate() override;

private:
    engine::Vec3 last_{};
    bool known_ = false;
    float still_ = 0;  // seconds without moving
};
