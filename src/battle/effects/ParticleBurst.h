#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace engine {
class SpriteRenderer;
}

/// A small sprite burst standing in for a particle system: its child sprites fly out
/// from the centre, slow down, shrink and fade over `duration` seconds of frame time.
class ParticleBurst : public engine::Component {
public:
    struct Piece {
        engine::Ref<engine::SpriteRenderer> sprite;
        engine::Vec2 velocity{};  ///< world units per second at the start
        float spin = 0;           ///< degrees per second
        float startScale = 1;
        engine::Color color = engine::Color::White();
    };
    std::vector<Piece> pieces;
    float duration = 0.6f;
    float gravity = -4;  ///< world units per second squared on every piece

    /// Starts the burst over from the centre.
    void Play();
    bool playing() const { return age_ < duration; }
    void LateUpdate() override;

private:
    void Apply();
    float age_ = 1e9f;
};
