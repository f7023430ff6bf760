#pragma once
#include <vector>

#include "platform/render/Affine2.h"
#include "platform/render/IRenderer.h"
#include "platform/render/SpriteMesh.h"

namespace engine {

/// Draws sprites with their effects through an IRenderer; shared by world sprites and UI
/// images. Keeps its buffers between calls.
///
/// Hit flash: two draws. The first uses the colour scaled by (1 - flash); the second adds
/// the texture's white silhouette (IRenderer::SilhouetteOf) with colour `flash` and the
/// same alpha. Over a background D, with texture colour C and alpha A, the sum is
/// ((1 - f) C + f) A + D (1 - A): the picture mixed linearly toward white, outline kept.
class SpriteDrawer {
public:
    /// Draws `sprite` stretched over `localRect` (local units, y up); `toScreen` maps local
    /// points to viewport pixels (y down), carrying position, rotation and scale.
    void Draw(IRenderer& renderer, const Sprite& sprite, Rect localRect, const Affine2& toScreen,
              const SpriteStyle& style);

private:
    void Emit(IRenderer& renderer, TextureId texture, Rgba8 colour, const Affine2& toScreen, BlendMode blend);

    SpriteMesh mesh_;
    std::vector<Vertex> vertices_;
};

}  // namespace engine
