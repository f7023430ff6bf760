#pragma once
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "atlas/BakedSprite.h"

namespace tools {

/// Draws one of the UI's plain shapes (white, tinted when drawn) from its entry in
/// assets/style.json: "rect", "roundedRect" (9-sliced at its radius, optional darker
/// "border" rim and a "shine" on the top half), "circle", "ring", "glow" (soft radial
/// fade) and "verticalGradient". nullopt with `error` for an unknown kind or bad size.
std::optional<BakedSprite> PaintShape(const nlohmann::json& entry, std::string& error);

}  // namespace tools
