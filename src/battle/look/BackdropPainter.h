#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "battle/look/BattleBackdrop.h"
#include "platform/core/Math.h"

/// Paints a backdrop's pictures as pixels at close to screen resolution, so the software
/// renderer's nearest sampling shows smooth gradients and soft silhouette edges:
/// a vertical two-colour ramp, a radial glow and a layer's silhouette.
namespace BackdropPainter {

/// Pixels per world unit of the painted silhouettes.
constexpr int PixelsPerUnit = 128;

struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  ///< rows from the top
};

/// `height` rows from `top` (first row) to `bottom` (last row), `width` columns.
Picture Ramp(engine::Color top, engine::Color bottom, int width, int height);
/// A soft disc: opaque core of `core` (fraction of the radius), fading to clear at the rim.
Picture Glow(engine::Color color, int size, float core);
/// The silhouette of `layer` over `width` world units: its colour darkening slightly
/// towards its foot, transparent above its outline, anti-aliased along it.
Picture Silhouette(const BattleBackdrop::Layer& layer, float width);
/// The outline's height above the foot line at world x (for tests and placement).
float OutlineHeight(const BattleBackdrop::Layer& layer, float x);

}  // namespace BackdropPainter
