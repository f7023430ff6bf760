#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/core/Math.h"

namespace engine {

/// Handle of a texture owned by a renderer; 0 means none (untextured, solid colour).
using TextureId = uint32_t;

/// RGBA8: four bytes per pixel. A8: one coverage byte per pixel (glyph atlases), sampled as
/// white with that alpha, so a vertex colour tints it.
enum class TextureFormat { RGBA8, A8 };

/// Normal: straight alpha ("over"). Additive: adds colour x alpha, keeps the destination alpha.
/// Opaque: replaces the destination, for geometry whose every pixel is fully opaque (the
/// same picture as Normal there, without reading what lies below).
enum class BlendMode { Normal, Additive, Opaque };

struct PixelSize {
    int width = 0, height = 0;
    constexpr bool operator==(const PixelSize&) const = default;
};

/// Whole-pixel rectangle, origin top-left, y down.
struct IntRect {
    int x = 0, y = 0, w = 0, h = 0;
    constexpr bool operator==(const IntRect&) const = default;
};

struct Rgba8 {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Rgba8&) const = default;
};

inline uint8_t ToByte(float channel) {
    return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.f, 1.f) * 255.f));
}
inline Rgba8 ToRgba8(const Color& c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

/// One corner of a triangle: position in viewport pixels (origin top-left, y down),
/// colour multiplied with the texture, texture coordinates normalised 0..1.
struct Vertex {
    Vec2 position;
    Rgba8 color;
    Vec2 uv;
};

}  // namespace engine
