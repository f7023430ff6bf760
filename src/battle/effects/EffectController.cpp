/*
 * Runs one reusable effect from Show to its own Hide. Show resets position and countdown,
 * FixedUpdate counts down in physics steps, and LateUpdate derives a number's position, size and
 * opacity from the time left. Effects without a text skip that animation.
 */
#include "battle/effects/EffectController.h"

#include <algorithm>

#include "battle/effects/ParticleBurst.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/WorldLabel.h"

void EffectController::Show(engine::Vec2 position, bool isCritical) {
    critical_ = isCritical;
    gameObject().SetActive(true);
    if (particle) particle->Play();
    start_ = position;
    transform().localPosition = {position.x, position.y, 0};
    cash = time;
}

void EffectController::Show(engine::Vec2 position, const std::string& value, bool isCritical) {
    if (txt) txt->SetText(value);
    // Counted per controller and before use, so its first number takes kLean[1], a lean of 0.18.
    ++shown_;
    critical_ = isCritical;
    gameObject().SetActive(true);
    if (particle) particle->Play();
    if (txt) txt->color = isCritical ? engine::Color{1, 0, 0, 1} : engine::Color{1, 1, 1, 1};
    start_ = position;
    transform().localPosition = {position.x, position.y, 0};
    cash = time;
    // Applies the starting pose at once, so that a reused effect does not keep the scale and place
    // its last run ended with.
    LateUpdate();
}

bool EffectController::GetState() { return gameObject().activeSelf(); }

void EffectController::Hide() { gameObject().SetActive(false); }

void EffectController::FixedUpdate() {
    cash -= engine::Time::FixedDeltaTime;
    if (cash < 0) Hide();
}

void EffectController::LateUpdate() {
    if (!txt || time <= 0) return;
    // A number pops up, rises with a slowing drift and fades over its last third; numbers
    // shown one after another lean a little left and right so they do not cover each other.
    static constexpr float kLean[] = {0, 0.18f, -0.14f, 0.08f, -0.2f};
    const float t = std::clamp(1 - cash / time, 0.f, 1.f);
    // Ease-out: at half the time the number has already covered 0.75 of its rise.
    const float ease = 1 - (1 - t) * (1 - t);
    transform().localPosition = {start_.x + kLean[shown_ % 5] * (0.4f + ease), start_.y + rise * ease, 0};
    // Size grows from 0.5 to 1.2 in the first tenth of the life, settles to 1 by the second tenth,
    // then holds.
    const float pop = t < 0.1f ? 0.5f + 0.7f * (t / 0.1f) : (t < 0.2f ? 1.2f - 0.2f * (t - 0.1f) / 0.1f : 1.f);
    const float size = pop * (critical_ ? 1.35f : 1);
    transform().localScale = {size, size, 1};
    // Only alpha changes here, the rest of the colour comes from Show; at t = 0.83 it is 0.5.
    txt->color.a = t < 0.66f ? 1 : std::max(0.f, 1 - (t - 0.66f) / 0.34f);
}
