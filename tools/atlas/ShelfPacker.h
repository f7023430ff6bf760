#pragma once
#include <optional>
#include <vector>

#include "platform/render/RenderTypes.h"

namespace tools {

/// Where the packer put every cell, and the texture size that holds them all.
struct PackResult {
    engine::PixelSize size;
    std::vector<engine::IntRect> cells;  ///< in input order
};

/// Packs rectangles into shelves (rows), tallest first. Tries square-ish power-of-two
/// textures from 256 up to `maxSide` and keeps the first that holds everything; nullopt
/// when nothing up to `maxSide` does or a cell is empty.
std::optional<PackResult> PackShelves(const std::vector<engine::PixelSize>& cells, int maxSide);

}  // namespace tools
