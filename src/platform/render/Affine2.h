#pragma once
#include <cmath>
#include <numbers>

#include "platform/core/Math.h"

namespace engine {

/// A 2D affine map: x' = a·x + c·y + tx, y' = b·x + d·y + ty.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// `this` after `o`: (A * B).Apply(p) == A.Apply(B.Apply(p)).
    constexpr Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    static constexpr Affine2 Translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static constexpr Affine2 Scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    /// Counter-clockwise in a y-up space.
    static Affine2 Rotation(float degrees) {
        const float r = degrees * std::numbers::pi_v<float> / 180.f;
        const float cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }
    /// The map that sends (0,0), (1,0) and (0,1) to the three given points.
    static constexpr Affine2 FromBasis(Vec2 origin, Vec2 xAxisEnd, Vec2 yAxisEnd) {
        return {xAxisEnd.x - origin.x, xAxisEnd.y - origin.y, yAxisEnd.x - origin.x,
                yAxisEnd.y - origin.y, origin.x, origin.y};
    }
};

}  // namespace engine
