#pragma once
#include <optional>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/render/RenderTypes.h"

namespace engine {

/// "#RRGGBB" or "#RRGGBBAA"; nullopt for anything else.
std::optional<Rgba8> ParseHexColor(std::string_view text);
/// The same text as a colour (channels 0..1).
std::optional<Color> ParseHexColorValue(std::string_view text);

}  // namespace engine
