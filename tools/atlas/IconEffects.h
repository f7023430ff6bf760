#pragma once
#include "platform/render/Image.h"

namespace tools {

/// Multiplies every pixel's colour by `colour` (the icons come out white, so this paints
/// them), keeping their alpha times the colour's alpha.
void Tint(engine::Image& image, engine::Rgba8 colour);

/// A copy of `image` grown by `pixels` on every side with a dark rim of that width behind
/// it, so an icon stays readable on any background.
engine::Image WithOutline(const engine::Image& image, int pixels, engine::Rgba8 colour);

}  // namespace tools
