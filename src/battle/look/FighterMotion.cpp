#include "battle/look/FighterMotion.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

void FighterMotion::LateUpdate() {
    engine::Animator* animator = ani.get();
    const engine::Vec3 now = transform().position();
    const bool moved = known_ && (now - last_).Length() > 1e-4f;
    last_ = now;
    known_ = true;
    if (!animator) return;
    // A few frames without a step (fixed steps come in bursts) are not yet standing.
    still_ = moved ? 0 : still_ + time().deltaTime;
    const bool walking = still_ < 0.1f;
    if (walking && animator->IsInState("Idle"))
        animator->Play("Move");
    else if (!walking && animator->IsInState("Move"))
        animator->Play("Idle");
}
