#pragma once
#include "platform/anim/IAnimatedColor.h"
#include "platform/core/Component.h"
#include "platform/render/Sprite.h"

namespace engine {

enum class SpriteDrawMode {
    Simple,  ///< the sprite at its own size (pixels / pixelsPerUnit), scaled by the transform
    Sliced,  ///< 9-sliced over `size`, borders kept at their size in world units
};

/// A sprite in the world, placed by its object's transform (position, z rotation, scale,
/// parents) and drawn by RenderSystem.
///
/// Order: sorting layer, then order in the layer (both lower first), then the place in the
/// hierarchy (depth first, parents before children); a SortingGroup above the renderer
/// makes its subtree one unit in that order.
class SpriteRenderer final : public Component, public IAnimatedColor {
public:
    Sprite sprite;                 ///< none (texture 0) draws nothing
    Color color = Color::White();  ///< tint; its alpha is the sprite's opacity
    bool flipX = false, flipY = false;
    int sortingLayer = 0;
    int sortingOrder = 0;
    /// Hit flash: 0 normal .. 1 a white silhouette of the sprite.
    float flashAmount = 0;
    /// Radial fill: degrees cut away, 0 (whole) .. 360 (nothing); what stays starts at the
    /// top and runs clockwise, so a bar at value v uses (1 - v) x 360.
    float clipAngle = 0;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    /// Drawn size in world units in Sliced mode.
    Vec2 size{1, 1};

    Color GetAnimatedColor() const override { return color; }
    void SetAnimatedColor(Color c) override { color = c; }
};

}  // namespace engine
