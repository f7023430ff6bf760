#pragma once
#include "platform/core/Math.h"

namespace engine {

/// A collider's shape in world space: a circle, or a box turned about its centre. Touching
/// counts as overlapping, and a point on the outline is inside.
struct ColliderShape {
    enum class Kind { Circle, Box };
    Kind kind = Kind::Circle;
    Vec2 center;
    float radius = 0;  ///< circle
    Vec2 half;         ///< box: half the width and height
    float cos = 1, sin = 0;  ///< box: its turn
    Vec2 min, max;     ///< axis-aligned bounds

    static ColliderShape Circle(Vec2 center, float radius);
    static ColliderShape Box(Vec2 center, Vec2 size, float degrees);

    bool Contains(Vec2 point) const;
    /// How far the point is from the shape: 0 on the outline or inside.
    float Distance(Vec2 point) const;
    bool Overlaps(const ColliderShape& other) const;
    bool BoundsOverlap(const ColliderShape& other) const {
        return min.x <= other.max.x && other.min.x <= max.x && min.y <= other.max.y && other.min.y <= max.y;
    }
};

}  // namespace engine
