/*
 * Builds world-space circles and boxes and answers point, distance and overlap queries on them.
 * The factories fill in the bounds along with the shape, and Overlaps uses those bounds to reject
 * distant pairs before it picks the exact test for the two kinds. Box tests either turn a point
 * into the box's frame or project both boxes onto axes.
 */
#include "platform/physics/ColliderShape.h"

#include <cmath>

namespace engine {
namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.f;

float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

// A world point in the box's own frame (centre at 0, sides along the axes).
Vec2 ToLocal(const ColliderShape& box, Vec2 p) {
    // Turns by the negative angle: for a box at 90 degrees (cos 0, sin 1) a world offset of (0, 2)
    // becomes (2, 0).
    const Vec2 d = p - box.center;
    return {d.x * box.cos + d.y * box.sin, -d.x * box.sin + d.y * box.cos};
}

bool CircleBox(const ColliderShape& circle, const ColliderShape& box) {
    const Vec2 p = ToLocal(box, circle.center);
    // A centre inside the box is its own nearest point, so the distance is 0 and even a zero
    // radius overlaps.
    const Vec2 nearest{std::clamp(p.x, -box.half.x, box.half.x), std::clamp(p.y, -box.half.y, box.half.y)};
    const Vec2 d = p - nearest;
    return Dot(d, d) <= circle.radius * circle.radius;
}

// Half the extent of a box's projection on a unit axis.
float Reach(const ColliderShape& box, Vec2 axis) {
    const Vec2 ux{box.cos, box.sin}, uy{-box.sin, box.cos};
    return box.half.x * std::abs(Dot(ux, axis)) + box.half.y * std::abs(Dot(uy, axis));
}

// Separating axes: the sides of both boxes.
bool BoxBox(const ColliderShape& a, const ColliderShape& b) {
    const Vec2 d = b.center - a.center;
    const Vec2 axes[4] = {{a.cos, a.sin}, {-a.sin, a.cos}, {b.cos, b.sin}, {-b.sin, b.cos}};
    // One axis with a gap proves the boxes apart; the strict comparison lets touching sides count
    // as overlap.
    for (const Vec2& axis : axes)
        if (std::abs(Dot(d, axis)) > Reach(a, axis) + Reach(b, axis)) return false;
    return true;
}
}  // namespace

ColliderShape ColliderShape::Circle(Vec2 center, float radius) {
    ColliderShape s;
    s.kind = Kind::Circle;
    s.center = center;
    s.radius = std::abs(radius);
    s.min = center - Vec2{s.radius, s.radius};
    s.max = center + Vec2{s.radius, s.radius};
    return s;
}

ColliderShape ColliderShape::Box(Vec2 center, Vec2 size, float degrees) {
    ColliderShape s;
    s.kind = Kind::Box;
    s.center = center;
    // Half sizes must not be negative: CircleBox clamps between -half and half, which needs the
    // lower bound first.
    s.half = {std::abs(size.x) * 0.5f, std::abs(size.y) * 0.5f};
    // Unturned boxes are the common case: keep them exact.
    if (std::fmod(degrees, 360.f) != 0) {
        s.cos = std::cos(degrees * kDegToRad);
        s.sin = std::sin(degrees * kDegToRad);
    }
    // Needs cos and sin already set, as Reach reads them; a 2 by 2 box at 45 degrees reaches about
    // 1.41 each way.
    const Vec2 extent{Reach(s, {1, 0}), Reach(s, {0, 1})};
    s.min = center - extent;
    s.max = center + extent;
    return s;
}

bool ColliderShape::Contains(Vec2 point) const {
    if (kind == Kind::Circle) {
        const Vec2 d = point - center;
        return Dot(d, d) <= radius * radius;
    }
    const Vec2 p = ToLocal(*this, point);
    return std::abs(p.x) <= half.x && std::abs(p.y) <= half.y;
}

float ColliderShape::Distance(Vec2 point) const {
    if (kind == Kind::Circle) return std::max(0.f, (point - center).Length() - radius);
    const Vec2 p = ToLocal(*this, point);
    // An axis on which the point is within the box adds 0; local (4, 5) against half (1, 1) leaves
    // (3, 4), so 5.
    return Vec2{std::max(0.f, std::abs(p.x) - half.x), std::max(0.f, std::abs(p.y) - half.y)}.Length();
}

bool ColliderShape::Overlaps(const ColliderShape& other) const {
    if (!BoundsOverlap(other)) return false;
    if (kind == Kind::Circle && other.kind == Kind::Circle) {
        const Vec2 d = other.center - center;
        const float r = radius + other.radius;
        return Dot(d, d) <= r * r;
    }
    if (kind == Kind::Circle) return CircleBox(*this, other);
    if (other.kind == Kind::Circle) return CircleBox(other, *this);
    return BoxBox(*this, other);
}

}  // namespace engine
