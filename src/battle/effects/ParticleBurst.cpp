/*
 * Animates a set of sprites as a function of the burst's age instead of simulating them step by
 * step. Play sets the age to zero, LateUpdate advances it, and Apply recomputes every piece from
 * it.
 */
#include "battle/effects/ParticleBurst.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"

void ParticleBurst::Play() {
    age_ = 0;
    Apply();
}

void ParticleBurst::LateUpdate() {
    // The frame that crosses the end still reaches Apply with t = 1, which switches the sprites
    // off; later frames stop here.
    if (age_ >= duration) return;
    age_ += time().deltaTime;
    Apply();
}

void ParticleBurst::Apply() {
    const float t = std::clamp(age_ / std::max(duration, 1e-3f), 0.f, 1.f);
    const float seconds = std::min(age_, duration);
    // Drag slows every piece: the distance covered tends to velocity x duration / 3.
    const float travelled = seconds * (1 - t / 2) * (1 - t / 3);
    for (const Piece& piece : pieces) {
        engine::SpriteRenderer* sprite = piece.sprite.get();
        if (!sprite) continue;
        engine::Transform& tr = sprite->transform();
        tr.localPosition = {piece.velocity.x * travelled, piece.velocity.y * travelled + 0.5f * gravity * seconds * seconds * 0.3f,
                            0};
        tr.localRotation = piece.spin * seconds;
        const float scale = piece.startScale * (1 - 0.7f * t);
        tr.localScale = {scale, scale, 1};
        engine::Color c = piece.color;
        // Full opacity for the first half, then a linear fade: t = 0.75 leaves half the piece's
        // own alpha.
        c.a *= t < 0.5f ? 1 : 1 - (t - 0.5f) / 0.5f;
        sprite->color = c;
        sprite->gameObject().SetActive(t < 1);
    }
}
