/*
 * Turns baked sprites into a texture and its index. Each sprite is given a padded cell, the packer
 * places the cells, and one loop then copies the pixels and records the rectangles, relying on
 * packed cells keeping the order of `sprites`. Files are written only after that.
 */
#include "atlas/AtlasWriter.h"

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

#include "atlas/ShelfPacker.h"

namespace tools {

bool WriteAtlas(const std::vector<BakedSprite>& sprites, int padding, int maxSide, const std::string& pngPath,
                const std::string& jsonPath, std::string& error) {
    std::vector<engine::PixelSize> cells;
    cells.reserve(sprites.size());
    for (const BakedSprite& s : sprites)
        cells.push_back({s.image.width() + 2 * padding, s.image.height() + 2 * padding});
    auto packed = PackShelves(cells, maxSide);
    if (!packed) {
        error = "the pictures do not fit in a " + std::to_string(maxSide) + " pixel texture";
        return false;
    }

    engine::Image atlas(packed->size.width, packed->size.height);
    // Both sections are created up front, so they exist even when no sprite falls into one.
    nlohmann::ordered_json index = {{"icons", nlohmann::ordered_json::object()},
                                    {"shapes", nlohmann::ordered_json::object()}};
    for (size_t i = 0; i < sprites.size(); ++i) {
        const BakedSprite& s = sprites[i];
        // The index points at the picture itself, past the padding.
        const int x0 = packed->cells[i].x + padding, y0 = packed->cells[i].y + padding;
        // The edge pixels are repeated into the padding, so filtering at a sprite's edge
        // (stretched shapes, tiles laid side by side) sees its own colour, not a seam.
        for (int y = -padding; y < s.image.height() + padding; ++y)
            for (int x = -padding; x < s.image.width() + padding; ++x) {
                // With a width of 10 and a padding of 2, x runs from -2 to 11 and is clamped to
                // 0..9. An image must therefore be at least one pixel in each direction.
                const int sx = std::clamp(x, 0, s.image.width() - 1), sy = std::clamp(y, 0, s.image.height() - 1);
                atlas.SetPixel(x0 + x, y0 + y, s.image.Pixel(sx, sy));
            }
        nlohmann::ordered_json entry = {{"x", x0}, {"y", y0}, {"w", s.image.width()}, {"h", s.image.height()}};
        if (s.border.Any())
            entry["border"] = {{"left", s.border.left}, {"bottom", s.border.bottom},
                               {"right", s.border.right}, {"top", s.border.top}};
        // All names of a sprite share one rectangle; a name repeated within a section would
        // replace the earlier entry.
        for (const std::string& name : s.names) index[s.isShape ? "shapes" : "icons"][name] = entry;
    }

    if (!atlas.SavePng(pngPath)) {
        error = "cannot write " + pngPath;
        return false;
    }
    std::ofstream out(jsonPath, std::ios::trunc);
    out << index.dump(1) << '\n';
    // A failed open also shows here, as it leaves the stream in a failed state.
    if (!out) {
        error = "cannot write " + jsonPath;
        return false;
    }
    return true;
}

}  // namespace tools
