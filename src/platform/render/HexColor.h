#pragma once
#include <optional>
#include <string_view>

#include "platform/render/RenderTypes.h"

namespace engine {

/// "#RRGGBB" or "#RRGGBBAA"; nullopt for anything else.
std::optional<Rgba8> ParseHexColor(std::string_view text);

}  // namespace engine
