#pragma once
#include <string>

#include "platform/core/Math.h"
#include "platform/render/RenderTypes.h"

namespace engine {

/// 9-slice borders in texture pixels.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    constexpr bool Any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
};

/// Texture coordinates of a sprite's rectangle, v growing downwards as in the texture.
struct UvRect {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  ///< left, top, right, bottom
};

/// A picture inside a texture. A default-constructed sprite (texture 0) is "none".
struct Sprite {
    std::string name;
    TextureId texture = 0;
    IntRect rect;             ///< in texture pixels, origin top-left
    PixelSize textureSize;    ///< of the whole texture, for texture coordinates
    Vec2 pivot{0.5f, 0.5f};   ///< normalised, (0,0) = bottom-left of the rect
    float pixelsPerUnit = 100;
    SpriteBorder border;
    /// Every pixel of its rectangle inside the 9-slice borders (all of it without borders)
    /// is fully opaque: what is drawn there hides what lies below. Set by whoever knows
    /// the pixels (the atlas from its picture, a painter from what it painted).
    bool opaqueInside = false;

    bool valid() const { return texture != 0 && rect.w > 0 && rect.h > 0; }
    /// Size in world units.
    Vec2 UnitSize() const { return {float(rect.w) / pixelsPerUnit, float(rect.h) / pixelsPerUnit}; }
    /// Its rectangle in local units for a drawn size (the natural one: UnitSize()), placed
    /// so that the pivot sits at the origin.
    Rect LocalRect(Vec2 size) const { return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}; }
    UvRect Uv() const {
        if (textureSize.width <= 0 || textureSize.height <= 0) return {};
        const float w = float(textureSize.width), h = float(textureSize.height);
        return {float(rect.x) / w, float(rect.y) / h, float(rect.x + rect.w) / w, float(rect.y + rect.h) / h};
    }
    /// A sprite covering a whole texture.
    static Sprite WholeTexture(TextureId texture, PixelSize size, std::string name = {}) {
        Sprite s;
        s.name = std::move(name);
        s.texture = texture;
        s.rect = {0, 0, size.width, size.height};
        s.textureSize = size;
        return s;
    }
};

}  // namespace engine
