/*
 * Moves an object to a random offset and back, as a small state machine stepped by Update.
 * OnEnable records the rest position, Shake picks a target around it and starts the timer, and
 * cash counts the seconds of the current leg.
 */
#include "battle/effects/CameraShake.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

void CameraShake::Awake() {
    if (!camTransform) camTransform = &gameObject();
}

void CameraShake::OnEnable() {
    if (camTransform) originalPos = camTransform->transform().localPosition;
    cash = 3 * shakeDuration;
}

void CameraShake::Shake() {
    if (state != -1) return;
    // A uniform point inside the unit circle.
    engine::Random& random = scene().random();
    const float angle = random.Range(0.f, 6.2831853f);
    // The square root evens out the density by area: a draw of 0.25 gives radius 0.5, the circle
    // holding a quarter of the area.
    const float radius = std::sqrt(random.Range(0.f, 1.f));
    target = {originalPos.x + std::cos(angle) * radius * shakeAmount, originalPos.y + std::sin(angle) * radius * shakeAmount,
              originalPos.z};
    cash = 0;
    state = 0;
}

void CameraShake::Update() {
    engine::GameObject* object = camTransform.get();
    const float t = shakeDuration > 0 ? std::clamp(cash / shakeDuration, 0.f, 1.f) : 1.f;
    if (state == 0) {
        if (object) object->transform().localPosition = engine::Lerp(originalPos, target, t);
        // Checked after the position is written with t capped at 1, so even a long frame lands
        // exactly on the target before turning back.
        if (cash >= shakeDuration) {
            state = 1;
            cash = 0;
        }
    } else if (state == 1) {
        if (object) object->transform().localPosition = engine::Lerp(target, originalPos, t);
        if (cash >= shakeDuration) state = -1;
    }
    cash += time().deltaTime;
}
