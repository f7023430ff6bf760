/*
 * Supplies the size-dependent label style and the hash that lets requests serve as cache keys. The
 * hash has to agree with the defaulted equality of TextRequest: a field added there should be
 * mixed in here too, or requests differing only in it will collide.
 */
#include "platform/text/TextRequest.h"

#include <algorithm>
#include <bit>
#include <functional>

namespace engine {

// Sizes are rounded to whole pixels and kept at 1 or more, so small text does not lose its outline
// or shadow. At 32 pixels the outline is 2.56, rounded to 3, and the shadow offset is 1.28 and
// 1.92, rounded to 1 and 2.
TextStyle TextStyle::BlackOutlineShadow(int pixelSize) {
    const float size = static_cast<float>(std::max(pixelSize, 1));
    return {.faceColor = Color::White(),
            .outlineWidth = std::max(1.f, std::round(size * 0.08f)),
            .outlineColor = Color::Black(),
            .shadowOffset = {std::max(1.f, std::round(size * 0.04f)), std::max(1.f, std::round(size * 0.06f))},
            .shadowColor = {0, 0, 0, 0.6f}};
}

namespace {

void Mix(size_t& seed, size_t value) { seed ^= value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2); }
// +0 and -0 compare equal, so they must hash alike.
void Mix(size_t& seed, float value) {
    Mix(seed, static_cast<size_t>(value == 0 ? 0u : std::bit_cast<uint32_t>(value)));
}
void Mix(size_t& seed, const Color& c) {
    Mix(seed, c.r);
    Mix(seed, c.g);
    Mix(seed, c.b);
    Mix(seed, c.a);
}

}  // namespace

size_t TextRequestHash::operator()(const TextRequest& r) const {
    size_t seed = std::hash<std::string>{}(r.text);
    Mix(seed, static_cast<size_t>(r.font));
    Mix(seed, static_cast<size_t>(r.pixelSize));
    Mix(seed, r.box.x);
    Mix(seed, r.box.y);
    // The small fields share one word without overlapping: four bits each for the two alignments
    // and the direction, then one bit for each flag.
    Mix(seed, static_cast<size_t>(r.hAlign) | static_cast<size_t>(r.vAlign) << 4 |
                  static_cast<size_t>(r.direction) << 8 | static_cast<size_t>(r.wrap) << 12 |
                  static_cast<size_t>(r.bestFit) << 13);
    Mix(seed, static_cast<size_t>(r.minPixelSize));
    Mix(seed, r.lineSpacing);
    Mix(seed, r.color);
    Mix(seed, r.style.faceColor);
    Mix(seed, r.style.outlineWidth);
    Mix(seed, r.style.outlineColor);
    Mix(seed, r.style.shadowOffset.x);
    Mix(seed, r.style.shadowOffset.y);
    Mix(seed, r.style.shadowColor);
    return seed;
}

}  // namespace engine
