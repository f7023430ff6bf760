/*
 * Paints simple greyscale shapes into sprites from JSON entries. PaintShape validates the name and
 * size, then picks a branch by kind; each branch hands Paint a function that maps a pixel centre
 * to grey and alpha. Curved outlines are expressed as signed distances, which Coverage turns into
 * soft-edged alpha. Only the rounded rectangle also sets slice borders.
 */
#include "atlas/ShapePainter.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/render/HexColor.h"

namespace tools {
namespace {

// Coverage of a pixel by a shape given its signed distance (negative inside), with one
// pixel of anti-aliasing.
float Coverage(float distance) { return std::clamp(0.5f - distance, 0.f, 1.f); }

// Folds the point into one quadrant and measures from the centre of the corner arc. For a 100 x 40
// box with r = 10, the middle gives qx = -40 and qy = -10, hence -20, the distance to the nearest
// edge. It needs r to be at most half of either side, which the caller ensures.
float RoundedRectDistance(float px, float py, float w, float h, float r) {
    const float qx = std::abs(px - w / 2) - (w / 2 - r);
    const float qy = std::abs(py - h / 2) - (h / 2 - r);
    const float outside = std::hypot(std::max(qx, 0.f), std::max(qy, 0.f));
    return outside + std::min(std::max(qx, qy), 0.f) - r;
}

uint8_t Byte(float v) { return uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255)); }

// Fills the image from a function of the pixel centre giving (grey level, alpha).
void Paint(engine::Image& image, const std::function<std::pair<float, float>(float, float)>& shade) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            auto [grey, alpha] = shade(x + 0.5f, y + 0.5f);
            const uint8_t g = Byte(grey);
            image.SetPixel(x, y, {g, g, g, Byte(alpha)});
        }
}

}  // namespace

std::optional<BakedSprite> PaintShape(const nlohmann::json& entry, std::string& error) {
    const std::string name = entry.value("name", "");
    const std::string kind = entry.value("kind", "");
    const auto size = entry.value("size", std::vector<int>{});
    // The element count is tested before size[0] and size[1] are read, and a missing key falls
    // back to an empty value that is rejected here.
    if (name.empty() || size.size() != 2 || size[0] <= 0 || size[1] <= 0 || size[0] > 1024 || size[1] > 1024) {
        error = "shape \"" + name + "\" needs a name and a size [w, h] of 1..1024";
        return std::nullopt;
    }
    const float w = float(size[0]), h = float(size[1]);
    BakedSprite sprite;
    sprite.names = {name};
    sprite.isShape = true;
    sprite.image = engine::Image(size[0], size[1]);

    if (kind == "rect") {
        Paint(sprite.image, [](float, float) { return std::pair{1.f, 1.f}; });
    } else if (kind == "roundedRect") {
        // Limits the radius to half the shorter side, so a 64 x 20 shape with the default 16 gets
        // 10.
        const float r = std::min({entry.value("radius", 16.f), w / 2, h / 2});
        const float rim = entry.value("border", 0.f);
        const bool shine = entry.value("shine", false);
        const engine::Rgba8 rimColour = engine::ParseHexColor(entry.value("borderColor", "#00000060")).value_or(engine::Rgba8{0, 0, 0, 96});
        // Only the red channel supplies the rim's grey, and the colour's alpha sets how strongly
        // it is mixed in, not how opaque the shape is. The default, black at 96, gives a grey of
        // about 0.62.
        const float rimGrey = rimColour.r / 255.f, rimMix = rimColour.a / 255.f;
        Paint(sprite.image, [&](float x, float y) {
            const float d = RoundedRectDistance(x, y, w, h, r);
            float grey = 1.f;
            // The rim darkens towards its grey; inside, the shine lifts nothing (white is
            // already the top) but the lower half is shaded so tints read as a bevel.
            if (rim > 0 && d > -rim) grey = grey * (1 - rimMix) + rimGrey * rimMix;
            else if (shine && y > h / 2) grey = 0.86f;
            return std::pair{grey, Coverage(d)};
        });
        // Rounds a fractional radius up and adds one pixel: 16 gives 17 and 12.5 gives 14.
        const int slice = int(std::ceil(r)) + 1;
        sprite.border = {slice, slice, slice, slice};
    } else if (kind == "circle") {
        Paint(sprite.image, [&](float x, float y) {
            return std::pair{1.f, Coverage(std::hypot(x - w / 2, y - h / 2) - std::min(w, h) / 2)};
        });
    } else if (kind == "ring") {
        const float thickness = entry.value("thickness", 8.f);
        Paint(sprite.image, [&](float x, float y) {
            const float outer = std::min(w, h) / 2;
            // Distance to a band around a middle circle. In a 64 x 64 image with thickness 8 that
            // circle has radius 28, so the band covers radii 24 to 32.
            const float d = std::abs(std::hypot(x - w / 2, y - h / 2) - (outer - thickness / 2)) - thickness / 2;
            return std::pair{1.f, Coverage(d)};
        });
    } else if (kind == "glow") {
        Paint(sprite.image, [&](float x, float y) {
            const float t = std::clamp(1 - std::hypot(x - w / 2, y - h / 2) / (std::min(w, h) / 2), 0.f, 1.f);
            // Squaring makes the fade fall faster near the centre: halfway out, t is 0.5 and alpha
            // 0.25.
            return std::pair{1.f, t * t};
        });
    } else if (kind == "verticalGradient") {
        Paint(sprite.image, [&](float, float y) { return std::pair{1.f - 0.45f * (y / h), 1.f}; });
    } else {
        error = "shape \"" + name + "\" has an unknown kind \"" + kind + "\"";
        return std::nullopt;
    }
    return sprite;
}

}  // namespace tools
