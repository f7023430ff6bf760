#pragma once
#include <optional>
#include <string>

#include "platform/render/Image.h"

namespace tools {

/// Draws an SVG document into a `size` x `size` RGBA picture (straight alpha) with
/// SDL_image's own SVG reader; nullopt with `error` set when it cannot be read.
std::optional<engine::Image> RasterizeSvg(const std::string& svg, int size, std::string& error);

}  // namespace tools
