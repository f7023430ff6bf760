#pragma once
#include <optional>
#include <string_view>

#include "platform/render/RenderTypes.h"

namespace tools {

/// "#RRGGBB" or "#RRGGBBAA"; nullopt for anything else.
std::optional<engine::Rgba8> ParseHexColor(std::string_view text);

}  // namespace tools
