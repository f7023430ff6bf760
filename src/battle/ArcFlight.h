#pragma once
#include <functional>

#include "platform/core/Math.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

/// The arc shared by arrows and mortar shells: a straight line from launch to landing point
/// over `speed` seconds, the visual child lifted by `curveH`(t) x `targetHeigth`.
struct ArcFlight {
    engine::Vec3 target;
    float cash = 0;
    engine::Vec2 startPos;
    float heigth = 5;
    float targetHeigth = 5;
    /// Height factor over normalised flight time; default a parabola peaking at 1.
    std::function<float(float)> curveH = [](float t) { return 4 * t * (1 - t); };
    float delayDamage = 5;
    float cashTime = 0;

    /// Launch from `from` at the point `to`: from above the arc peaks `heigth` over the line,
    /// from below the height difference is added so it still clears the target.
    void Start(engine::Vec2 from, engine::Vec2 to);
    /// Places the projectile (and its visual child) at `cash` of `duration`.
    void Place(engine::Transform& projectile, engine::GameObject* visual, float duration);
};
