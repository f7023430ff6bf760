/*
 * Keeps the fighters in view by sliding the camera along x. Each LateUpdate measures the span of
 * visible bodies, lets Contain turn the home position into an aim, and eases toward it. Contain is
 * then applied again to the eased value.
 */
#include "battle/FightCamera.h"

#include <algorithm>
#include <cmath>

#include "battle/BattleSystem.h"
#include "battle/Characater.h"
#include "battle/EnemyManager.h"
#include "battle/FriendManager.h"
#include "frame/CameraController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"

float FightCamera::Contain(float x, std::optional<Span> span, float halfWidth, float margin, float fieldMin,
                           float fieldMax) {
    // With a span of 0 to 4, margin 1 and half width 5, x is held between 0 and 4. A span too wide
    // for the view is centred instead, which also keeps the clamp's bounds in order.
    if (span) {
        const float low = span->low - margin, high = span->high + margin;
        if (high - low >= 2 * halfWidth) x = (low + high) / 2;
        else x = std::clamp(x, high - halfWidth, low + halfWidth);
    }
    if (fieldMax - fieldMin <= 2 * halfWidth) return (fieldMin + fieldMax) / 2;
    // Applied last, so the field's edge outranks keeping fighters in view.
    return std::clamp(x, fieldMin + halfWidth, fieldMax - halfWidth);
}

std::optional<FightCamera::Span> FightCamera::FightSpan() {
    std::optional<Span> span;
    // The fallen count until their bodies are gone: a death stays in view.
    const auto add = [&span](const Characater* who) {
        if (!who || !who->gameObject().activeInHierarchy()) return;
        const float x = who->transform().position().x;
        if (!span) span = Span{x, x};
        span->low = std::min(span->low, x);
        span->high = std::max(span->high, x);
    };
    BattleSystem& battle = BattleSystem::Of(scene());
    if (battle.friends) add(battle.friends->character.get());
    if (battle.enemies) {
        for (const auto& body : battle.enemies->pool.Items) add(body.get());
        for (const auto& body : battle.enemies->pool.extraItem) add(body.get());
    }
    return span;
}

void FightCamera::LateUpdate() {
    CameraController* controller = rig.get();
    const engine::Camera* camera = controller ? controller->camera.get() : nullptr;
    if (!camera) return;
    const float halfWidth = camera->orthographicSize * camera->aspect();
    const std::optional<Span> span = FightSpan();
    const float aim = Contain(homeX, span, halfWidth, margin, fieldMinX, fieldMaxX);
    float x = controller->fieldX();
    // The exponential makes easing independent of frame rate: for a fixed aim, two half-length
    // frames move as far as one full one.
    x += (aim - x) * (1 - std::exp(-follow * time().deltaTime));
    // Easing can lag behind a fast change, so the limits are enforced again on the result.
    controller->SetFieldX(Contain(x, span, halfWidth, margin, fieldMinX, fieldMaxX));
}
