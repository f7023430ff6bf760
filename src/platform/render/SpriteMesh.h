#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteStyle.h"

namespace engine {

/// Triangles of a sprite in its local space (y up) with texture coordinates: a quad, the
/// nine quads of a sliced sprite, a cropped quad, or a fan for a radial fill. The buffers
/// are kept between builds to spare allocations.
class SpriteMesh {
public:
    struct Point {
        Vec2 position;
        Vec2 uv;
    };

    /// The geometry of `sprite` stretched over `localRect`; empty when nothing shows.
    void Build(const Sprite& sprite, Rect localRect, const SpriteStyle& style);

    const std::vector<Point>& points() const { return points_; }
    const std::vector<uint32_t>& indices() const { return indices_; }

private:
    struct UvMap;
    void AddQuad(const Point& bottomLeft, const Point& bottomRight, const Point& topRight, const Point& topLeft);
    void BuildSliced(const Sprite& sprite, Rect r, const SpriteStyle& style);
    void BuildRadial(Rect r, const UvMap& map, const SpriteFill& fill);

    std::vector<Point> points_;
    std::vector<uint32_t> indices_;
};

}  // namespace engine
