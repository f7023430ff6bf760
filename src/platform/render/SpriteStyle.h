#pragma once
#include "platform/core/Math.h"
#include "platform/render/RenderTypes.h"

namespace engine {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

/// Shows only a part of a sprite: a crop from one side, or a pie slice about its centre.
/// Applies to simple (not 9-sliced) drawing.
struct SpriteFill {
    FillMethod method = FillMethod::None;
    float amount = 1;       ///< 0..1 of the width, height or full turn shown
    bool fromEnd = false;   ///< Horizontal: keep the right part; Vertical: keep the top part
    float startAngle = 90;  ///< Radial360: degrees counter-clockwise from +x (90 = top)
    bool clockwise = true;  ///< Radial360: direction in which the slice grows from startAngle
};

/// How a sprite is drawn, beyond where.
struct SpriteStyle {
    Color color = Color::White();  ///< multiplies the texture, alpha included
    bool flipX = false, flipY = false;  ///< mirror the picture inside its rectangle
    /// Hit flash: 0 = normal, 1 = a white silhouette; mixes linearly in between.
    float flash = 0;
    SpriteFill fill;
    BlendMode blend = BlendMode::Normal;
    /// > 0: draw 9-sliced (when the sprite has borders), with this many local units per
    /// border pixel; borders shrink together when the rectangle is smaller than both.
    float sliceScale = 0;
};

}  // namespace engine
