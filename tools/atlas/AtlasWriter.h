#pragma once
#include <string>
#include <vector>

#include "atlas/BakedSprite.h"

namespace tools {

/// Packs the sprites into one texture (with `padding` transparent pixels around each, so
/// filtering never bleeds a neighbour in) and writes it as `pngPath` with the JSON index
/// that engine::SpriteAtlas reads. False with `error` set when they do not fit in
/// `maxSide` or a file cannot be written.
bool WriteAtlas(const std::vector<BakedSprite>& sprites, int padding, int maxSide, const std::string& pngPath,
                const std::string& jsonPath, std::string& error);

}  // namespace tools
